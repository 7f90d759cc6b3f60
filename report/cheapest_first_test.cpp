/*
 * Checks the flat list from cheapestFirst against two other answers to the same recipe query: one
 * sorted by level and one cut by a limit. A RecipePlace is three indices into the answer it was
 * made from, so each list is read together with its own kinds. The rows are turned into plain
 * vectors of demons, which can be compared between answers whose indices differ.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/roster.h"
#include "names/demon_names.h"
#include "report/recipe_query.h"

namespace {

DemonId demonLabelled(std::string_view label) {
    const Match<DemonId> found = findDemon(label);
    // An ASSERT cannot be used in a function that returns a value, so after a failed lookup the
    // test goes on with a default DemonId.
    EXPECT_TRUE(found.found) << label;
    return found.value;
}

using Materials = std::vector<DemonId>;

Materials materialsAt(const std::vector<KindReport>& kinds, const RecipePlace& place) {
    // A span owns nothing, so the demons are held in a local for as long as the span is read.
    const DemonCombination::Demons demons = kinds[place.kind].combinations[place.combination].demons[place.row].demons();
    const std::span<const DemonId> held = demons;
    return {held.begin(), held.end()};
}

}  // namespace

// The one list holds every demon combination once; within each race
// combination it keeps sortByLevel's order, and its first n are the n that a
// limit of n keeps from an answer sorted by level, at every n from none to
// one beyond them all.
TEST(CheapestFirst, IsSortByLevelAcrossEveryRaceCombinationAndWhatALimitKeeps) {
    struct Case {
        std::string_view target;
        std::optional<int> maxLevel;
    };
    const Case cases[] = {{"LV44コスモゾンビ", std::nullopt}, {"LV58トール", std::nullopt}, {"LV58トール", 60},
                          {"LV25ティング・カット", std::nullopt}, {"LV1ゴースト", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        RecipeQuery query{demonLabelled(c.target), nullptr, {}, false, {}};
        query.filter.maxLevel = c.maxLevel;
        const RecipeAnswer answer = answerRecipes(query);
        const std::vector<RecipePlace> places = cheapestFirst(answer.kinds);
        // The right count, indices in range and no place seen twice together show that every row
        // is listed once.
        ASSERT_EQ(places.size(), answer.total);
        std::set<std::tuple<std::size_t, std::size_t, std::size_t>> seen;
        for (const RecipePlace& place : places) {
            // The order of these three matters: each index is proved in range before the next line
            // uses it to reach the level below.
            ASSERT_LT(place.kind, answer.kinds.size());
            ASSERT_LT(place.combination, answer.kinds[place.kind].combinations.size());
            ASSERT_LT(place.row, answer.kinds[place.kind].combinations[place.combination].demons.size());
            seen.insert({place.kind, place.combination, place.row});
        }
        EXPECT_EQ(seen.size(), places.size());

        // Stays set for the rest of this case, so the limited queries copied from it below are
        // sorted as well.
        query.sortByLevel = true;
        const RecipeAnswer sorted = answerRecipes(query);
        for (std::size_t kind = 0; kind < answer.kinds.size(); ++kind)
            for (const RaceCombination& combination : answer.kinds[kind].combinations) {
                // The rows of this race combination in the order the flat list gives them, with
                // rows of other combinations skipped.
                std::vector<Materials> inList;
                for (const RecipePlace& place : places)
                    if (place.kind == kind && answer.kinds[kind].combinations[place.combination].races == combination.races)
                        inList.push_back(materialsAt(answer.kinds, place));
                // Looked up by races, not by index, because sorting may put the race combinations
                // in another order.
                const auto same = std::find_if(sorted.kinds[kind].combinations.begin(), sorted.kinds[kind].combinations.end(),
                                               [&](const RaceCombination& other) { return other.races == combination.races; });
                ASSERT_NE(same, sorted.kinds[kind].combinations.end());
                std::vector<Materials> bySort;
                for (const DemonCombination& demons : same->demons) {
                    const DemonCombination::Demons held = demons.demons();
                    const std::span<const DemonId> span = held;
                    bySort.emplace_back(span.begin(), span.end());
                }
                // Vectors, so the order of the rows counts here and not just which rows there are.
                EXPECT_EQ(inList, bySort);
            }

        // A limit breaks ties by the place in the sorted answer: so does the list of that answer.
        const std::vector<RecipePlace> sortedPlaces = cheapestFirst(sorted.kinds);
        // Covers the edges: a limit of 0 keeps nothing, and one past the end must keep the same
        // rows as the exact count.
        for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, places.size() / 2, places.size(), places.size() + 1}) {
            SCOPED_TRACE(limit);
            RecipeQuery limited = query;
            limited.limit = limit;
            const RecipeAnswer kept = answerRecipes(limited);
            // The limited answer groups its rows by kind and race combination while the list is
            // flat, so order is left out of this comparison. A multiset still counts equal
            // materials that occur in more than one row.
            std::multiset<Materials> keptRows;
            for (const KindReport& kind : kept.kinds)
                for (const RaceCombination& combination : kind.combinations)
                    for (const DemonCombination& demons : combination.demons) {
                        const DemonCombination::Demons held = demons.demons();
                        const std::span<const DemonId> span = held;
                        keptRows.emplace(span.begin(), span.end());
                    }
            std::multiset<Materials> firstRows;
            // The places from the sorted answer go with sorted.kinds; with answer.kinds the same
            // indices could name other rows. The minimum stops the loop at the last place when the
            // limit is one beyond it.
            for (std::size_t k = 0; k < std::min(limit, places.size()); ++k) firstRows.insert(materialsAt(sorted.kinds, sortedPlaces[k]));
            EXPECT_EQ(firstRows, keptRows);
        }
    }
}
