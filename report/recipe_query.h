#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "analysis/demon_recipes.h"
#include "data/roster.h"

// The question a player asks of a demon's recipes: which kinds, which demon
// combinations (filters), in which order, how many.

struct RecipeFilter {
    std::optional<int> maxLevel;   // every material at or below it, as fusion counts levels
    std::vector<DemonId> with;     // each of them among the materials
    std::vector<DemonId> without;  // none of them among the materials
    // Materials all among these, each at most as often as it is given.
    std::optional<std::vector<DemonId>> have;
    // With `have`: exactly this many materials beyond it (what more demons
    // would make); none means all of them at hand.
    std::size_t missing = 0;

    bool keeps(std::span<const DemonId> materials) const;
};

struct RecipeQuery {
    DemonId target{};
    const FusionKind* only = nullptr;  // one kind of fusion, or none for every kind
    RecipeFilter filter;
    bool sortByLevel = false;
    std::optional<std::size_t> limit;  // demon combinations over all the kinds
};

struct RecipeAnswer {
    std::vector<KindReport> kinds;  // those asked for, in the order of kFusionKinds
    std::size_t total = 0;          // demon combinations the filters keep
    std::size_t shown = 0;          // of them, those within the limit
    std::optional<std::size_t> limit;
    // Where rows may lack materials: the party they are counted against.
    std::optional<std::vector<DemonId>> lackedFrom;
};

// The kinds asked for, each filtered, sorted and cut as asked: a pure answer.
RecipeAnswer answerRecipes(const RecipeQuery& query);

// Keeps every race combination, with only the demon combinations the filter keeps.
void applyFilter(KindReport& report, const RecipeFilter& filter);

// Each race combination's demon combinations by their highest material level,
// then their level total; race combinations by their first such.
void sortByLevel(KindReport& report);

// At most `limit` demon combinations over all the kinds: the first in the
// window's order, or the lowest by level where they were sorted so; each
// race combination counts what it lost.
void limitCombinations(std::vector<KindReport>& kinds, std::size_t limit, bool byLevel);

// The materials beyond `have`, each of it covering one material, as a
// multiset: a demon given twice covers two.
std::vector<DemonId> lacking(std::span<const DemonId> materials, std::span<const DemonId> have);

// The level total of a demon combination, as fusion counts it.
int levelTotal(std::span<const DemonId> materials);
