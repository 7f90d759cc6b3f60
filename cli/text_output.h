#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/forward_fusion.h"
#include "analysis/fusion_plan.h"
#include "analysis/no_plan_hint.h"
#include "analysis/party_makes.h"
#include "analysis/demon_recipes.h"
#include "report/recipe_query.h"
#include "report/words.h"

// The human form: grouped under headings, columns aligned by display width,
// bold headings only when asked for colour, in the language of `words`.
// A label whose level differs from the one fusion counts shows the counted
// one beside it: "LV84ヴィシュヌ (85)".

// A note, where given, is the line after the heading: the kept party's.
void writeRecipesText(std::ostream& out, const Words& words, DemonId target, const RecipeAnswer& answer, bool colour,
                      std::string_view note = {});
void writeFuseText(std::ostream& out, const Words& words, const std::vector<DemonId>& materials, const FusionOutcome& outcome,
                   bool colour);
// What one demon makes with each partner, grouped by result.
void writePartnersText(std::ostream& out, const Words& words, DemonId material, const std::vector<Partnership>& partners,
                       bool colour);
// The demons a race at a time; a word where none are left.
void writeDemonsText(std::ostream& out, const Words& words, const std::vector<DemonId>& demons, bool colour);
// The two-body race chart: with one race, its row with every partner; with
// more, each race's pairs that make a race.
void writeChartText(std::ostream& out, const Words& words, const std::vector<RaceId>& races, bool colour);
// Each plan's fusions in an order a player can carry out; without a plan,
// what the hint knows of the reason.
void writePlanText(std::ostream& out, const Words& words, const PlanRequest& request, const std::vector<FusionPlan>& plans,
                   const std::optional<NoPlanHint>& hint, bool colour, std::string_view note = {});
// Every demon the party makes, the strongest first, each with its first
// plan; then how many it does not.
void writePartyMakesText(std::ostream& out, const Words& words, const PlanRequest& request, const PartyMakes& makes, bool colour,
                         std::string_view note = {});
// The party kept between runs, in the file `shownPath`.
void writeKeptPartyText(std::ostream& out, const Words& words, const std::string& shownPath, const std::vector<DemonId>& party);
// The note of an answer from the kept party.
std::string keptPartyLine(const Words& words, const std::string& shownPath);
