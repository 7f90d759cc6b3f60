#pragma once

#include <vector>

#include "data/races.h"
#include "data/roster.h"

// Every demon that some two-body or three-body fusion with a material of
// this race makes, in roster order (race, then slot): what a race is a
// material for.
std::vector<DemonId> demonsMadeWithRace(int roster, RaceId race);
