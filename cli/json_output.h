#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/fusion_plan.h"
#include "names/demon_names.h"
#include "cli/recipe_report.h"

// One JSON object (or array) a command, UTF-8, on one line, handed to a sink
// in pieces.

// Where the text goes: the standard output of the command line, or a string
// for the page, which has no streams.
class TextSink {
public:
    virtual void write(std::string_view text) = 0;

protected:
    ~TextSink() = default;
};

class StringSink final : public TextSink {
public:
    void write(std::string_view text) override { m_text.append(text); }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

void writeRecipesJson(TextSink& out, DemonRef target, const std::vector<KindReport>& kinds);
void writeFuseJson(TextSink& out, const std::vector<DemonRef>& materials, std::optional<RaceId> race,
                   std::optional<DemonRef> result);
void writePartnersJson(TextSink& out, DemonRef material, const std::vector<Partnership>& partners);
void writeDemonsJson(TextSink& out, const std::vector<RaceId>& races);
void writePlanJson(TextSink& out, const PlanRequest& request, const std::vector<FusionPlan>& plans);

// A text as a JSON string, for the page's own answers.
void writeJsonString(TextSink& out, std::string_view text);
