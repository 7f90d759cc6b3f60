#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/races.h"
#include "data/roster.h"

// The question a player asks of the roster: which demons, by race, by a
// range of the level fusion counts, and by a name as it is being typed.
struct DemonFilter {
    std::optional<RaceId> race;
    std::optional<int> minLevel;
    std::optional<int> maxLevel;
    std::optional<std::string> name;  // fits as demonsFitting reads it
};

// The demons the filter keeps, in roster order (race, then slot): a pure answer.
std::vector<DemonId> listDemons(const DemonFilter& filter);

// How a list of demons is ordered: as the roster holds them, by level as
// fusion counts it (lowest first), or by name (by its characters, the same
// in every locale); ties stay in the order they came.
enum class DemonOrder { Roster, Level, Name };
void orderDemons(std::vector<DemonId>& demons, DemonOrder order);
