#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <vector>

#include "analysis/plain_plan_search.h"

// Every plan as a tree over a subset of the party: for each subset, every
// demon that exactly its demons make, leaf by leaf up, by splitting the
// subset into two or three parts in every way. Plain too, and fast enough for
// parties of about ten at any number of fusions.
class PlainTreeSearch {
public:
    // Every tree the party makes within the request's limits, whatever its
    // target.
    explicit PlainTreeSearch(const PlanRequest& request) : m_request(request), m_party(partyAtHand(request)) {
        const unsigned subsets = 1u << m_party.size();
        m_trees.assign(subsets, {});
        for (unsigned subset = 1; subset < subsets; ++subset) {
            if (std::has_single_bit(subset)) {
                const DemonId demon = m_party[static_cast<std::size_t>(std::countr_zero(subset))];
                DemonBits within;
                within.set(static_cast<std::size_t>(demonIndexOf(demon)));
                m_trees[subset].push_back({demon, 0, 0, within, {}});
                continue;
            }
            splitInto(subset);
        }
    }

    // Each demon some tree makes, with the fewest fusions of any.
    std::map<DemonId, int> fewestFusions() const {
        std::map<DemonId, int> fewest;
        for (const std::vector<Tree>& trees : m_trees)
            for (const Tree& tree : trees)
                if (const auto [at, added] = fewest.emplace(tree.demon, tree.fusions); !added) at->second = std::min(at->second, tree.fusions);
        return fewest;
    }

    // Every plan for the target, once for each subset of the party and way of
    // making it.
    std::vector<PlainPlan> everyPlanFor(DemonId target) const {
        std::vector<PlainPlan> plans;
        // A held target needs no fusion, kept or not.
        if (std::find(m_request.party.begin(), m_request.party.end(), target) != m_request.party.end()) plans.push_back({0, 1, 0, {}});
        for (unsigned subset = 1; subset < m_trees.size(); ++subset)
            for (std::size_t at = 0; at < m_trees[subset].size(); ++at) {
                const Tree& tree = m_trees[subset][at];
                if (tree.demon != target || tree.parts.empty()) continue;
                std::vector<std::vector<DemonId>> made;
                madeBy(subset, at, made);
                std::sort(made.begin(), made.end());
                plans.push_back({tree.fusions, std::popcount(subset), tree.highest, std::move(made)});
            }
        return plans;
    }

private:
    struct Part {
        unsigned subset;
        std::size_t tree;
    };
    struct Tree {
        DemonId demon;
        int fusions;
        std::int32_t highest;
        DemonBits within;         // the demon and every demon that went into it
        std::vector<Part> parts;  // its materials' trees; none for a party demon
    };

    // Every way to split the subset into two or three non-empty parts, each
    // way once: the first part holds the subset's lowest demon, the second the
    // lowest of the rest.
    void splitInto(unsigned subset) {
        const unsigned lowest = subset & -subset;
        const unsigned others = subset ^ lowest;
        for (unsigned more = others;; more = (more - 1) & others) {
            const unsigned first = lowest | more;
            const unsigned rest = subset ^ first;
            if (rest != 0) {
                combine(subset, {first, rest});
                const unsigned restLowest = rest & -rest;
                const unsigned restOthers = rest ^ restLowest;
                for (unsigned extra = restOthers; extra != 0; extra = (extra - 1) & restOthers)
                    if (const unsigned third = rest ^ (restLowest | extra); third != 0) combine(subset, {first, restLowest | extra, third});
                combine(subset, {first, restLowest, restOthers});
            }
            if (more == 0) break;
        }
    }

    void combine(unsigned subset, std::vector<unsigned> parts) {
        if (std::find(parts.begin(), parts.end(), 0u) != parts.end()) return;
        std::vector<Part> picked(parts.size());
        auto pick = [&](auto& self, std::size_t at) -> void {
            if (at == parts.size()) return fuseParts(subset, picked);
            for (std::size_t k = 0; k < m_trees[parts[at]].size(); ++k) {
                picked[at] = {parts[at], k};
                self(self, at + 1);
            }
        };
        pick(pick, 0);
    }

    void fuseParts(unsigned subset, const std::vector<Part>& parts) {
        std::vector<DemonId> materials;
        DemonBits within;
        int fusions = 1;
        std::int32_t highest = 0;
        for (const Part& part : parts) {
            const Tree& tree = m_trees[part.subset][part.tree];
            materials.push_back(tree.demon);
            within |= tree.within;
            fusions += tree.fusions;
            highest = std::max(highest, tree.highest);
        }
        if (fusions > m_request.maxFusions) return;
        const std::optional<DemonId> result = plainFusion(m_request, materials, within);
        if (!result) return;
        m_trees[subset].push_back({*result, fusions, std::max(highest, levelAt(m_request.roster, result->race, result->slot)), within, parts});
    }

    void madeBy(unsigned subset, std::size_t at, std::vector<std::vector<DemonId>>& made) const {
        const Tree& tree = m_trees[subset][at];
        if (tree.parts.empty()) return;
        std::vector<DemonId> fusion;
        for (const Part& part : tree.parts) {
            fusion.push_back(m_trees[part.subset][part.tree].demon);
            madeBy(part.subset, part.tree, made);
        }
        std::sort(fusion.begin(), fusion.end());
        fusion.insert(fusion.begin(), tree.demon);
        made.push_back(std::move(fusion));
    }

    const PlanRequest m_request;  // its target is not read
    std::vector<DemonId> m_party;
    std::vector<std::vector<Tree>> m_trees;  // by subset of the party, a bit a party demon
};
