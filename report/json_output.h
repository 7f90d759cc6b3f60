#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/fusion_plan.h"
#include "analysis/no_plan_hint.h"
#include "analysis/party_makes.h"
#include "names/demon_names.h"
#include "report/lacking_plans.h"
#include "report/recipe_query.h"
#include "report/text_sink.h"

// One JSON object (or array) a command, UTF-8, on one line, handed to a sink
// in pieces.

// With `lacking` (where the answer's rows may lack materials), what each row
// lacks and the fewest fusions to each.
void writeRecipesJson(TextSink& out, DemonId target, const RecipeAnswer& answer, LackingPlans* lacking = nullptr);
// {"path", "party"}: the party kept between runs and its file.
void writeKeptPartyJson(TextSink& out, std::string_view path, const std::vector<DemonId>& party);
void writeFuseJson(TextSink& out, const std::vector<DemonId>& materials, const FusionOutcome& outcome);
void writePartnersJson(TextSink& out, DemonId material, const std::vector<Partnership>& partners);
// The demons grouped by race, races without one left out.
void writeDemonsJson(TextSink& out, const std::vector<DemonId>& demons);
// One race's row of the chart as an object; more races, an array of rows.
void writeChartJson(TextSink& out, const std::vector<RaceId>& races);
// With the hint where there is no plan.
void writePlanJson(TextSink& out, const PlanRequest& request, const std::vector<FusionPlan>& plans, const std::optional<NoPlanHint>& hint);

void writePartyMakesJson(TextSink& out, const PlanRequest& request, const PartyMakes& makes);

// A text as a JSON string, for the page's own answers.
void writeJsonString(TextSink& out, std::string_view text);
