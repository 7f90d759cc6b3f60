#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "data/races.h"

// A recipe is the races of its materials in ascending order; a list of them is
// stored as a flat array of race indices ending in kRaceEnd and zero fill.

template <int Arity>
using Recipe = std::array<RaceId, Arity>;

template <int Arity, std::size_t Capacity>
struct RecipeSet {
    std::array<Recipe<Arity>, Capacity> entries{};
    std::size_t count = 0;

    constexpr void append(const Recipe<Arity>& recipe) {
        if (count == Capacity) throw "recipe list over capacity";
        entries[count++] = recipe;
    }
};

// Reads "0+12, 0+13, 2+13" as written in the recipe tables; anything else
// (a race out of 0..34, races not ascending) fails to compile.
template <int Arity, std::size_t Capacity>
constexpr RecipeSet<Arity, Capacity> parseRecipes(std::string_view text) {
    RecipeSet<Arity, Capacity> set;
    std::size_t at = 0;
    auto skipSpaces = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    auto number = [&] {
        if (at == text.size() || text[at] < '0' || text[at] > '9') throw "race index expected";
        RaceId race = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') race = race * 10 + (text[at++] - '0');
        if (race >= kTargetRaceCount) throw "only target races are materials";
        return race;
    };
    skipSpaces();
    while (at < text.size()) {
        Recipe<Arity> recipe{};
        for (int material = 0; material < Arity; ++material) {
            if (material > 0 && (at == text.size() || text[at++] != '+')) throw "'+' expected";
            recipe[material] = number();
            if (material > 0 && recipe[material - 1] >= recipe[material]) throw "races must ascend";
        }
        set.append(recipe);
        skipSpaces();
        if (at == text.size()) break;
        if (text[at++] != ',') throw "',' expected";
        skipSpaces();
        if (at == text.size()) throw "recipe expected after ','";
    }
    return set;
}

// The stored form: entries, then the marker (kRaceEnd, 0, ...) wholly inside
// the array, then zeros.
template <std::size_t Ints, int Arity, std::size_t Capacity>
constexpr std::array<RaceId, Ints> encodeRecipes(const RecipeSet<Arity, Capacity>& set) {
    if ((set.count + 1) * Arity > Ints) throw "no room for the end marker";
    std::array<RaceId, Ints> list{};
    std::size_t at = 0;
    for (std::size_t k = 0; k < set.count; ++k)
        for (RaceId race : set.entries[k]) list[at++] = race;
    list[at] = kRaceEnd;
    return list;
}

// No pair of races is in the lists of two targets: a pair fuses into one race.
template <class ListOf>
constexpr bool eachPairInOneList(ListOf pairsOfTarget) {
    std::array<std::array<bool, kTargetRaceCount>, kTargetRaceCount> seen{};
    for (RaceId target = 0; target < kTargetRaceCount; ++target) {
        const auto pairs = pairsOfTarget(target);
        for (std::size_t k = 0; k < pairs.count; ++k) {
            bool& pair = seen[pairs.entries[k][0]][pairs.entries[k][1]];
            if (pair) return false;
            pair = true;
        }
    }
    return true;
}

// Entries up to the end marker; the walk is bounded by the marker alone.
constexpr int recipeCount(const RaceId* list, int arity) {
    int count = 0;
    while (list[count * arity] != kRaceEnd) ++count;
    return count;
}
