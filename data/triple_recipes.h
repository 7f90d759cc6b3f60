#pragma once

#include <array>

#include "data/races.h"

// Three-body fusion: per target race, the race triples (first+second+third)
// that fuse into it, in display order.
inline constexpr std::size_t kTripleListInts = 800;
using TripleRecipeList = std::array<RaceId, kTripleListInts>;
using TripleRecipeTable = std::array<TripleRecipeList, kTargetRaceCount>;

extern const TripleRecipeTable kTripleRecipes;
// Entries of each list up to its end marker.
extern const std::array<int, kTargetRaceCount> kTripleCounts;
