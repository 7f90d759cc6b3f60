#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/fusion_plan.h"
#include "data/roster.h"

// The tests' own answers to a plan request, by brute force, in two ways that
// share nothing but forward fusion: every sequence of fusions over what is at
// hand (PlainPlanSearch, for few fusions), and every tree over every subset of
// the party (PlainTreeSearch, below, for any number). Neither knows anything of
// the planner's bounds or order; slow, and plainly right.

struct PlainPlan {
    int fusions;
    int used;              // party demons taken
    std::int32_t highest;  // highest level made
    // Each fusion as its result, then its materials in ascending order;
    // sorted, so that two orders of making one plan compare equal.
    std::vector<std::vector<DemonId>> made;
};

// The party demons at hand for fusions: those kept are taken out, one for each
// time a demon is named to keep.
inline std::vector<DemonId> partyAtHand(const PlanRequest& request) {
    std::vector<DemonId> party = request.party;
    for (const DemonId kept : request.keep)
        if (const auto at = std::find(party.begin(), party.end(), kept); at != party.end()) party.erase(at);
    return party;
}

// Demons by their dense index, a bit each: what went into making a demon.
using DemonBits = std::bitset<kDemonIndexCount>;

// What the materials fuse into where a plan may make it: a demon, within the
// level, not among what went into them (a demon made from materials that
// include it only uses demons up). `within` gains the result.
inline std::optional<DemonId> plainFusion(const PlanRequest& request, const std::vector<DemonId>& materials, DemonBits& within) {
    const FusionOutcome outcome = fuse(request.roster, materials);
    if (!outcome.slot) return std::nullopt;
    const DemonId result{*outcome.race, *outcome.slot};
    if (request.level && levelAt(request.roster, result.race, result.slot) > *request.level) return std::nullopt;
    if (within.test(static_cast<std::size_t>(demonIndexOf(result)))) return std::nullopt;
    within.set(static_cast<std::size_t>(demonIndexOf(result)));
    return result;
}

// A plan of the planner's in the plain searches' form.
inline std::vector<std::vector<DemonId>> madeBy(const FusionPlan& plan) {
    std::vector<std::vector<DemonId>> made;
    for (const PlannedFusion& fusion : plan.fusions) {
        std::vector<DemonId> row = fusion.materials;
        std::sort(row.begin(), row.end());
        row.insert(row.begin(), fusion.result);
        made.push_back(row);
    }
    std::sort(made.begin(), made.end());
    return made;
}

class PlainPlanSearch {
public:
    explicit PlainPlanSearch(const PlanRequest& request) : m_request(request) {
        for (const DemonId demon : partyAtHand(request)) {
            DemonBits within;
            within.set(static_cast<std::size_t>(demonIndexOf(demon)));
            m_items.push_back({demon, true, false, within});
        }
    }

    // Every plan within the request's limit, once for each way of making it.
    std::vector<PlainPlan> everyPlan() {
        m_plans.clear();
        // A held target needs no fusion, kept or not.
        if (std::find(m_request.party.begin(), m_request.party.end(), m_request.target) != m_request.party.end())
            m_plans.push_back({0, 1, 0, {}});
        extend(0, 0);
        return m_plans;
    }

private:
    struct Item {
        DemonId demon;
        bool fromParty;
        bool consumed;
        DemonBits within;  // the demon and every demon that went into it
    };

    void extend(int fusions, std::int32_t highest) {
        if (fusions == m_request.maxFusions) return;
        const std::size_t count = m_items.size();
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t j = i + 1; j < count; ++j) {
                tryFusion({i, j}, fusions, highest);
                for (std::size_t k = j + 1; k < count; ++k) tryFusion({i, j, k}, fusions, highest);
            }
    }

    void tryFusion(std::initializer_list<std::size_t> picked, int fusions, std::int32_t highest) {
        std::vector<DemonId> materials;
        DemonBits within;
        for (const std::size_t at : picked) {
            if (m_items[at].consumed) return;
            materials.push_back(m_items[at].demon);
            within |= m_items[at].within;
        }
        const std::optional<DemonId> made = plainFusion(m_request, materials, within);
        if (!made) return;
        const DemonId result = *made;
        const std::int32_t level = levelAt(m_request.roster, result.race, result.slot);

        for (const std::size_t at : picked) m_items[at].consumed = true;
        m_items.push_back({result, false, false, within});
        std::sort(materials.begin(), materials.end());
        materials.insert(materials.begin(), result);
        m_made.push_back(materials);
        const std::int32_t nowHighest = std::max(highest, level);
        if (result == m_request.target && everyResultButTheLastConsumed()) {
            int used = 0;
            for (const Item& item : m_items) used += item.fromParty && item.consumed ? 1 : 0;
            std::vector<std::vector<DemonId>> made = m_made;
            std::sort(made.begin(), made.end());
            m_plans.push_back({fusions + 1, used, nowHighest, std::move(made)});
        }
        extend(fusions + 1, nowHighest);
        m_made.pop_back();
        m_items.pop_back();
        for (const std::size_t at : picked) m_items[at].consumed = false;
    }

    bool everyResultButTheLastConsumed() const {
        for (std::size_t at = 0; at + 1 < m_items.size(); ++at)
            if (!m_items[at].fromParty && !m_items[at].consumed) return false;
        return true;
    }

    const PlanRequest& m_request;
    std::vector<Item> m_items;
    std::vector<std::vector<DemonId>> m_made;
    std::vector<PlainPlan> m_plans;
};
