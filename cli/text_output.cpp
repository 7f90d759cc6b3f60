#include "cli/text_output.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "analysis/fusion_rules.h"
#include "analysis/fusion_view.h"
#include "cli/utf8.h"

namespace {

std::string heading(std::string_view text, bool colour) {
    return colour ? "\x1b[1m" + std::string(text) + "\x1b[0m" : std::string(text);
}

// The text followed by spaces up to `columns` terminal columns.
std::string padded(std::string_view text, int columns) {
    return std::string(text) + std::string(std::max(0, columns - displayWidth(text)), ' ');
}

std::string rightAligned(const std::string& text, int columns) {
    return std::string(std::max(0, columns - displayWidth(text)), ' ') + text;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string row;
    for (const std::string& part : parts) row += (row.empty() ? "" : std::string(kRowSeparator)) + part;
    return row;
}

int levelTotal(const std::vector<DemonRef>& materials) {
    int total = 0;
    for (const DemonRef material : materials) total += levelOf(material);
    return total;
}

const char* kindName(int materials) { return materials == 2 ? "2身合体" : "3身合体"; }

void writeKind(std::ostream& out, const KindReport& kind, bool colour) {
    if (!kind.madeThisWay) {
        out << heading(kindName(kind.materials), colour) << ": "
            << (kind.notice.empty() ? std::string("not made by fusion") : kind.notice) << '\n';
        return;
    }
    // One column per material, as wide as its widest label in this kind.
    std::vector<int> widths(kind.materials, 0);
    int withDemons = 0;
    for (const RaceCombination& combination : kind.combinations) {
        withDemons += combination.demons.empty() ? 0 : 1;
        for (const std::vector<DemonRef>& materials : combination.demons)
            for (int k = 0; k < kind.materials; ++k) widths[k] = std::max(widths[k], displayWidth(labelOf(materials[k])));
    }
    out << heading(kindName(kind.materials), colour) << ": level total " << kind.sumMin << " to " << kind.sumMax << ", "
        << kind.combinations.size() << " race combinations, " << withDemons << " with demons\n";
    for (const RaceCombination& combination : kind.combinations) {
        if (combination.demons.empty()) continue;
        out << "  " << heading(combination.shown, colour) << '\n';
        for (const std::vector<DemonRef>& materials : combination.demons) {
            out << "   ";
            for (int k = 0; k < kind.materials; ++k) out << ' ' << padded(labelOf(materials[k]), widths[k]);
            out << rightAligned(std::to_string(levelTotal(materials)), 5) << '\n';
        }
    }
    if (const std::size_t without = kind.combinations.size() - withDemons; without > 0)
        out << "  (" << without << " more race combinations with no demon combination to show)\n";
}

}  // namespace

void writeRecipesText(std::ostream& out, DemonRef target, const std::vector<KindReport>& kinds, bool colour) {
    out << heading(labelOf(target), colour) << "  " << RaceNames[target.race] << ", level " << levelOf(target) << '\n';
    for (const KindReport& kind : kinds) {
        out << '\n';
        writeKind(out, kind, colour);
    }
}

void writeFuseText(std::ostream& out, const std::vector<DemonRef>& materials, std::optional<RaceId> race,
                   std::optional<DemonRef> result, bool colour) {
    std::vector<std::string> labels;
    std::vector<std::string> races;
    for (const DemonRef material : materials) {
        labels.emplace_back(labelOf(material));
        races.emplace_back(RaceNames[material.race]);
    }
    out << joined(labels) << " (level total " << levelTotal(materials) << ")\n  → ";
    if (!race)
        out << "no race: " << joined(races) << " fuse into nothing\n";
    else if (!result)
        out << RaceNames[*race] << ", but no demon of " << RaceNames[*race] << " has that level total in range\n";
    else
        out << heading(labelOf(*result), colour) << "  " << RaceNames[*race] << ", level " << levelOf(*result) << '\n';
}

void writeDemonsText(std::ostream& out, const std::vector<RaceId>& races, bool colour) {
    for (const RaceId race : races) {
        out << heading(RaceNames[race], colour) << '\n';
        const std::vector<DemonRef> demons = demonsOf(race);
        int width = 0;
        for (const DemonRef demon : demons) width = std::max(width, displayWidth(labelOf(demon)));
        for (const DemonRef demon : demons)
            out << "  " << padded(labelOf(demon), width) << rightAligned(std::to_string(levelOf(demon)), 4) << '\n';
    }
}

namespace {

std::string labelList(const std::vector<DemonRef>& demons) {
    if (demons.empty()) return "nothing";
    std::string list;
    for (const DemonRef demon : demons) list += (list.empty() ? "" : ", ") + std::string(labelOf(demon));
    return list;
}

std::string planLimits(const PlanRequest& request) {
    std::string limits = "at most " + std::to_string(request.maxFusions) + (request.maxFusions == 1 ? " fusion" : " fusions");
    if (request.level) limits += ", none above level " + std::to_string(*request.level);
    return limits;
}

}  // namespace

void writePlanText(std::ostream& out, const PlanRequest& request, const std::vector<FusionPlan>& plans,
                   const std::optional<NoPlanHint>& hint, bool colour) {
    out << heading(labelOf(request.target), colour) << " from a party of " << request.party.size() << ", "
        << planLimits(request) << '\n';
    if (plans.empty()) {
        out << "\nNo plan makes it within these limits";
        if (hint && hint->fusionsThatWould)
            out << "; with --max-fusions " << *hint->fusionsThatWould << " there is one";
        if (hint && hint->targetAboveLevel) out << "; " << labelOf(request.target) << " itself is above level " << *request.level;
        if (hint && hint->levelStandsInTheWay) out << "; without the level limit there is one";
        out << ".\n";
        return;
    }
    for (std::size_t number = 0; number < plans.size(); ++number) {
        const FusionPlan& plan = plans[number];
        out << '\n' << heading("Plan " + std::to_string(number + 1), colour) << ": ";
        if (plan.fusions.empty()) {
            out << "no fusion, " << labelOf(request.target) << " is in the party\n";
        } else {
            out << plan.fusions.size() << (plan.fusions.size() == 1 ? " fusion, " : " fusions, ") << plan.used.size()
                << " party demons, highest level made " << highestLevelMade(request.roster, plan) << '\n';
        }
        for (std::size_t step = 0; step < plan.fusions.size(); ++step) {
            const PlannedFusion& fusion = plan.fusions[step];
            std::string materials;
            for (const DemonRef material : fusion.materials) materials += (materials.empty() ? "" : " + ") + std::string(labelOf(material));
            const LevelBounds bounds = levelBoundsOf(static_cast<int>(fusion.materials.size()), request.roster,
                                                     fusion.result.race, fusion.result.slot);
            out << "  " << step + 1 << ". " << materials << " → " << heading(labelOf(fusion.result), colour) << "  (level total "
                << fusion.total << "; " << bounds.sumMin << " to " << bounds.sumMax << " make it)\n";
        }
        out << "  uses:   " << labelList(plan.used) << '\n';
        out << "  leaves: " << labelList(plan.left) << '\n';
    }
}
