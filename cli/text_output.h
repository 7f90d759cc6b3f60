#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "cli/demon_names.h"
#include "cli/recipe_report.h"

// The human form: grouped under headings, columns aligned by display width,
// bold headings only when asked for colour.

void writeRecipesText(std::ostream& out, DemonRef target, const std::vector<KindReport>& kinds, bool colour);
void writeFuseText(std::ostream& out, const std::vector<DemonRef>& materials, std::optional<RaceId> race,
                   std::optional<DemonRef> result, bool colour);
void writeDemonsText(std::ostream& out, const std::vector<RaceId>& races, bool colour);
