#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "analysis/fusion_plan.h"
#include "cli/demon_names.h"
#include "cli/recipe_report.h"

// The human form: grouped under headings, columns aligned by display width,
// bold headings only when asked for colour.

void writeRecipesText(std::ostream& out, DemonRef target, const std::vector<KindReport>& kinds, bool colour);
void writeFuseText(std::ostream& out, const std::vector<DemonRef>& materials, std::optional<RaceId> race,
                   std::optional<DemonRef> result, bool colour);
void writeDemonsText(std::ostream& out, const std::vector<RaceId>& races, bool colour);
// Each plan's fusions in an order a player can carry out; without a plan,
// what the hint knows of the reason.
void writePlanText(std::ostream& out, const PlanRequest& request, const std::vector<FusionPlan>& plans,
                   const std::optional<NoPlanHint>& hint, bool colour);
