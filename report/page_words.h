#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/races.h"
#include "data/roster.h"
#include "report/words.h"

// The page's own sentences beyond the answers': what its views say of the
// player's actions and the heads of their tables, each by a key the page
// reads them by.
std::vector<std::pair<std::string_view, std::string>> pageSentences(const Words& words);

// "LV58トール: demon combinations 398", the count of rows a recipes answer shows.
std::string rowsLine(const Words& words, std::string_view label, std::size_t rows);

// "level total 110", on the edge from a fusion to its materials in a plan's tree.
std::string planEdgeLine(const Words& words, int total);

// The demon list's count, and its marks of a demon: in the party, made by
// the party now in the fewest fusions, made by no fusion at all.
std::string demonsListedLine(const Words& words, std::size_t count);
std::string inPartyMark(const Words& words, std::size_t count);
std::string madeNowMark(const Words& words, std::size_t fusions);
std::string madeByNoFusionMark(const Words& words);

// A cell of the race chart: the two races and what they fuse into, or that
// they fuse into nothing.
std::string racePairLine(const Words& words, RaceId first, RaceId second, std::optional<RaceId> result);
// A demon named for a cell whose race it is not of.
std::string notOfRaceProblem(const Words& words, DemonId demon, RaceId first, RaceId second, std::optional<RaceId> result);

// A race's own view: the heads of its recipes of a kind, and of the demons
// it is a material for.
std::string raceMadeByLine(const Words& words, RaceId race, int materials);
std::string raceMaterialForLine(const Words& words, RaceId race, std::size_t count);
// "LV58トール: recipes one demon short of the party 12".
std::string oneMoreLine(const Words& words, std::string_view label, std::size_t rows);

// How near the party is to a demon it lacks: the fewest fusions of a plan
// that makes it, or none within `maxFusions`.
std::string lackedPlanLine(const Words& words, std::optional<int> fusions, int maxFusions);
