#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "analysis/analysis_state.h"
#include "data/races.h"

// What differs between two-body and three-body fusion, in one row each: the
// rules, the window, the command line and the page read a kind from here
// instead of branching on its count of materials.
struct FusionKind {
    AnalysisMode mode;  // the window's analysis of this kind
    int materials;      // 2 or 3
    int index;          // 0 or 1: its place in tables kept by kind
    // A demon of level L is made up to the level total materials × L − this.
    std::int32_t boundsOffset;
    const RaceId* (*recipeList)(RaceId target);  // its recipes of a target race 0..34, flat
    int (*recipeCount)(RaceId target);           // their entries up to the end marker
    std::string_view notice;  // the window's row for a target race with no such recipe
    std::string_view name;    // as answers head it
    std::string_view jsonKey;
    std::string_view countEnglish;  // the count of materials as English writes it in a sentence
};

const RaceId* pairRecipeList(RaceId target);
int pairRecipeCount(RaceId target);
const RaceId* tripleRecipeList(RaceId target);
int tripleRecipeCount(RaceId target);

inline constexpr FusionKind kTwoBody{AnalysisMode::TwoBody, 2, 0, 5, pairRecipeList, pairRecipeCount,
                                     "2身合体では作成不可", "2身合体", "two", "two"};
inline constexpr FusionKind kThreeBody{AnalysisMode::ThreeBody, 3, 1, 10, tripleRecipeList, tripleRecipeCount,
                                       "3身合体では作成不可", "3身合体", "three", "three"};

// Every kind, in the order answers list them.
inline constexpr std::array<const FusionKind*, 2> kFusionKinds{&kTwoBody, &kThreeBody};

// The kind of so many materials, 2 or 3 (a fusion given as its demons).
inline const FusionKind& fusionKindOf(std::size_t materials) { return materials == 2 ? kTwoBody : kThreeBody; }
// The kind of a count given from outside; none where no kind has it.
inline const FusionKind* fusionKindWith(int materials) {
    for (const FusionKind* kind : kFusionKinds)
        if (kind->materials == materials) return kind;
    return nullptr;
}
// The kind of an analysis on show (mode not None).
inline const FusionKind& fusionKindOf(AnalysisMode mode) { return mode == AnalysisMode::TwoBody ? kTwoBody : kThreeBody; }
