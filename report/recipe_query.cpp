/*
 * Answers a recipe query kind by kind: fetches the recipes, filters them, sorts them if asked,
 * then cuts all the kinds together to the limit. Sorting and cutting by level share one key, so
 * the rows kept agree with the order shown. Filter and cut remove demon combinations but leave
 * emptied race combinations in place.
 */
#include "report/recipe_query.h"

#include <algorithm>
#include <utility>

namespace {

std::size_t combinationsIn(const std::vector<KindReport>& kinds) {
    std::size_t count = 0;
    for (const KindReport& kind : kinds)
        for (const RaceCombination& combination : kind.combinations) count += combination.demons.size();
    return count;
}

}  // namespace

RecipeAnswer answerRecipes(const RecipeQuery& query) {
    RecipeAnswer answer;
    answer.limit = query.limit;
    // When nothing may be missing, no kept row lacks a material, so the answer carries no party to
    // count against.
    if (query.filter.have && query.filter.missing > 0) answer.lackedFrom = query.filter.have;
    for (const FusionKind* kind : kFusionKinds) {
        if (query.only != nullptr && query.only != kind) continue;
        answer.kinds.push_back(recipesOf(query.target, *kind));
        applyFilter(answer.kinds.back(), query.filter);
        if (query.sortByLevel) sortByLevel(answer.kinds.back());
    }
    // Counted after the filters and before the cut, so that the answer can tell how many rows the
    // limit hid.
    answer.total = combinationsIn(answer.kinds);
    if (query.limit) limitCombinations(answer.kinds, *query.limit, query.sortByLevel);
    answer.shown = combinationsIn(answer.kinds);
    return answer;
}

// Membership here ignores counts: a demon named twice in `with` is satisfied by one such material.
// An empty `with` or `without` rules nothing out.
bool RecipeFilter::keeps(std::span<const DemonId> materials) const {
    auto holds = [&](DemonId demon) { return std::find(materials.begin(), materials.end(), demon) != materials.end(); };
    if (maxLevel && std::any_of(materials.begin(), materials.end(), [&](DemonId m) { return levelOf(m) > *maxLevel; }))
        return false;
    // Exactly `missing`, not at most: with 1, a row whose materials are all at hand is dropped as
    // well.
    if (have && lacking(materials, *have).size() != missing) return false;
    return std::all_of(with.begin(), with.end(), holds) && std::none_of(without.begin(), without.end(), holds);
}

void applyFilter(KindReport& report, const RecipeFilter& filter) {
    // `missing` has no say in this test, because it is read only together with `have`.
    if (!filter.maxLevel && filter.with.empty() && filter.without.empty() && !filter.have) return;
    for (RaceCombination& combination : report.combinations)
        std::erase_if(combination.demons, [&](const DemonCombination& materials) { return !filter.keeps(materials.demons()); });
}

// Strikes one entry off a copy of `have` for each material it covers. Materials x, x, y against x,
// z give x, y: the first x uses up the only one at hand.
std::vector<DemonId> lacking(std::span<const DemonId> materials, std::span<const DemonId> have) {
    std::vector<DemonId> atHand(have.begin(), have.end());
    std::vector<DemonId> beyond;
    for (const DemonId material : materials) {
        const auto found = std::find(atHand.begin(), atHand.end(), material);
        if (found == atHand.end()) beyond.push_back(material);
        else atHand.erase(found);
    }
    return beyond;
}

int levelTotal(std::span<const DemonId> materials) {
    int total = 0;
    for (const DemonId material : materials) total += levelOf(material);
    return total;
}

namespace {

// Materials of levels 20 and 35 give {35, 55}; pairs compare by the highest level first and by the
// total only on a tie.
std::pair<int, int> levelKey(std::span<const DemonId> materials) {
    int highest = 0;
    for (const DemonId material : materials) highest = std::max(highest, levelOf(material));
    return {highest, levelTotal(materials)};
}

}  // namespace

void sortByLevel(KindReport& report) {
    // Each row's key found once, not at every comparison: the largest kinds
    // have tens of thousands of rows. The row's place keeps equal keys in order.
    std::vector<std::pair<std::pair<int, int>, std::size_t>> keyed;
    std::vector<DemonCombination> sorted;
    for (RaceCombination& combination : report.combinations) {
        keyed.clear();
        for (std::size_t at = 0; at < combination.demons.size(); ++at) keyed.push_back({levelKey(combination.demons[at].demons()), at});
        std::sort(keyed.begin(), keyed.end());
        sorted.clear();
        sorted.reserve(keyed.size());
        for (const auto& [key, at] : keyed) sorted.push_back(combination.demons[at]);
        // The swap leaves the old rows in `sorted`, whose storage the next round clears and
        // reuses.
        combination.demons.swap(sorted);
    }
    // Race combinations without a demon combination go last.
    auto firstKey = [](const RaceCombination& combination) {
        // The front row has the lowest key only because the rows were sorted in the loop above.
        return combination.demons.empty() ? std::pair{kMaxLevel + 1, 0} : levelKey(combination.demons.front().demons());
    };
    std::stable_sort(report.combinations.begin(), report.combinations.end(),
                     [&](const RaceCombination& x, const RaceCombination& y) { return firstKey(x) < firstKey(y); });
}

void limitCombinations(std::vector<KindReport>& kinds, std::size_t limit, bool byLevel) {
    // Where the combinations are sorted by level, the lowest `limit` of all
    // stay wherever they stand; otherwise the first `limit` in order.
    std::vector<std::pair<std::pair<int, int>, std::size_t>> ranked;
    // Each row is ranked with its running place over all the kinds. When not by level, every key
    // is {0, 0}, so the stable sort changes nothing and the first rows win.
    for (const KindReport& kind : kinds)
        for (const RaceCombination& combination : kind.combinations)
            for (const DemonCombination& demons : combination.demons)
                ranked.push_back({byLevel ? levelKey(demons.demons()) : std::pair{0, 0}, ranked.size()});
    if (ranked.size() <= limit) return;
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<bool> kept(ranked.size(), false);
    // Rows with highest levels 30, 10, 20 and a limit of 2 rank as places 1, 2, 0, so places 1 and
    // 2 are kept and place 0 goes.
    for (std::size_t k = 0; k < limit; ++k) kept[ranked[k].second] = true;
    // `order` finds each row's place again, so this walk must visit rows in the same sequence as
    // the one that filled `ranked`, asking about each row once.
    std::size_t order = 0;
    for (KindReport& kind : kinds)
        for (RaceCombination& combination : kind.combinations)
            combination.cut += std::erase_if(combination.demons, [&](const DemonCombination&) { return !kept[order++]; });
}
