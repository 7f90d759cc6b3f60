#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "analysis/fusion_plan.h"
#include "names/demon_names.h"
#include "cli/recipe_report.h"

// One JSON object (or array) a command, UTF-8, on one line.

void writeRecipesJson(std::ostream& out, DemonRef target, const std::vector<KindReport>& kinds);
void writeFuseJson(std::ostream& out, const std::vector<DemonRef>& materials, std::optional<RaceId> race,
                   std::optional<DemonRef> result);
void writePartnersJson(std::ostream& out, DemonRef material, const std::vector<Partnership>& partners);
void writeDemonsJson(std::ostream& out, const std::vector<RaceId>& races);
void writePlanJson(std::ostream& out, const PlanRequest& request, const std::vector<FusionPlan>& plans);

// A text as a JSON string, for the page's own answers.
void writeJsonString(std::ostream& out, std::string_view text);
