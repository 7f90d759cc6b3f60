#include "cli/text_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "analysis/fusion_rules.h"
#include "analysis/fusion_view.h"
#include "names/utf8.h"
#include "data/roster.h"

namespace {

std::string heading(std::string_view text, bool colour) {
    return colour ? "\x1b[1m" + std::string(text) + "\x1b[0m" : std::string(text);
}

// The level a label shows ("LV84ヴィシュヌ" shows 84).
int labelledLevel(DemonRef demon) {
    const std::string_view label = labelOf(demon);
    int level = 0;
    for (std::size_t at = 2; at < label.size() && label[at] >= '0' && label[at] <= '9'; ++at) level = level * 10 + (label[at] - '0');
    return level;
}

// A label, with the level fusion counts beside it where the label shows
// another: "LV84ヴィシュヌ (85)". Made once for every demon, with its width.
struct ShownLabel {
    std::string text;
    int width = 0;
    int level = 0;  // as fusion counts it
};

using ShownLabels = std::array<std::array<ShownLabel, kRosterSlots>, kRaceCount>;

const ShownLabels& everyShownLabel() {
    static const ShownLabels labels = [] {
        ShownLabels made{};
        for (const DemonRef each : allDemons()) {
            ShownLabel& label = made[each.race][each.slot];
            label.text = labelOf(each);
            if (labelledLevel(each) != levelOf(each)) label.text += " (" + std::to_string(levelOf(each)) + ")";
            label.width = displayWidth(label.text);
            label.level = levelOf(each);
        }
        return made;
    }();
    return labels;
}

const ShownLabel& shown(DemonRef demon) { return everyShownLabel()[demon.race][demon.slot]; }

void pad(std::string& line, int columns) { line.append(static_cast<std::size_t>(std::max(0, columns)), ' '); }

std::string joinedLabels(std::span<const DemonRef> demons, std::string_view separator) {
    std::string joined;
    for (const DemonRef demon : demons) joined += (joined.empty() ? "" : std::string(separator)) + shown(demon).text;
    return joined;
}

std::string kindName(int materials) { return materials == 2 ? "2身合体" : "3身合体"; }

// Written out in pieces of about this size: the largest answers are megabytes.
constexpr std::size_t kPiece = 1 << 16;

void writeOut(std::ostream& out, std::string& text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
}

void writeKind(std::ostream& out, std::string& text, const Words& words, const KindReport& kind, DemonRef target, bool colour) {
    const std::string name = heading(kindName(kind.materials), colour);
    if (!kind.madeThisWay) {
        if (target.race >= kTargetRaceCount) text += name + words(": not made by fusion\n", ": 合体では作れません\n");
        else if (words.language() == Language::Japanese && !kind.notice.empty()) text += heading(kind.notice, colour) + "\n";
        else text += name + words(": cannot be made by {0} fusion\n", ": 作れません\n", {kind.materials == 2 ? "two-body" : "three-body"});
        return;
    }
    if (kind.sumMax == 0) {
        text += name + words(": no {0} demons have a level total low enough to make it\n", ": レベルが低すぎて作れません\n",
                             {kind.materials == 2 ? "two" : "three"});
        return;
    }
    // One column per material, as wide as its widest label in this kind.
    const ShownLabels& shownLabels = everyShownLabel();
    std::vector<int> widths(kind.materials, 0);
    std::size_t withDemons = 0;
    for (const RaceCombination& combination : kind.combinations) {
        withDemons += combination.demons.empty() ? 0 : 1;
        for (const DemonCombination& materials : combination.demons)
            for (int k = 0; k < kind.materials; ++k) {
                const std::size_t index = materials.indexAt(k);
                widths[k] = std::max(widths[k], shownLabels[index / kRosterSlots][index % kRosterSlots].width);
            }
    }
    const std::string range = words("level total {0} to {1}", "素材悪魔レベル合計 {0}〜{1}",
                                    {std::to_string(kind.sumMin), std::to_string(kind.sumMax)});
    const std::string combinations = std::to_string(kind.combinations.size());
    if (withDemons == 0) {
        text += name + words(": {0}, {1} race combinations, no demon combination to show\n", ": {0}、種族組み合わせ {1}、表示する悪魔の組み合わせなし\n",
                             {range, combinations});
        return;
    }
    text += name + words(": {0}, {1} race combinations, {2} with demons\n", ": {0}、種族組み合わせ {1}、うち悪魔の組み合わせあり {2}\n",
                         {range, combinations, std::to_string(withDemons)});
    // Each material's cell, its label padded to its column, made once per
    // demon and column, and rows put together in a buffer of their own: the
    // largest answers have tens of thousands of rows.
    struct Cell {
        std::string text;
        int level = 0;
    };
    std::vector<std::array<Cell, kRaceCount * kRosterSlots>> cells(kind.materials);
    std::vector<char> rows(kPiece + 4 * (3 * kLabelBytes + 16));
    std::size_t used = 0;
    auto put = [&](std::string_view piece) {
        std::memcpy(rows.data() + used, piece.data(), piece.size());
        used += piece.size();
    };
    for (const RaceCombination& combination : kind.combinations) {
        if (combination.demons.empty()) continue;
        text += "  " + heading(combination.shown, colour) + '\n';
        writeOut(out, text);
        for (const DemonCombination& materials : combination.demons) {
            put("   ");
            int total = 0;
            for (int k = 0; k < kind.materials; ++k) {
                Cell& cell = cells[k][materials.indexAt(k)];
                if (cell.text.empty()) {
                    const ShownLabel& label = shown(materials[k]);
                    cell.text = ' ' + label.text;
                    pad(cell.text, widths[k] - label.width);
                    cell.level = label.level;
                }
                put(cell.text);
                total += cell.level;
            }
            char digits[8] = "     ";
            char* const end = std::to_chars(digits + 5, std::end(digits), total).ptr;
            // Right-aligned in five columns.
            put(std::string_view(end - 5, 5));
            put("\n");
            if (used >= kPiece) {
                out.write(rows.data(), static_cast<std::streamsize>(used));
                used = 0;
            }
        }
        out.write(rows.data(), static_cast<std::streamsize>(used));
        used = 0;
    }
    if (const std::size_t without = kind.combinations.size() - withDemons; without > 0)
        text += words("  ({0} more race combinations with no demon combination to show)\n", "  (ほかに悪魔の組み合わせのない種族組み合わせ {0})\n",
                      {std::to_string(without)});
}

std::string demonLine(const Words& words, DemonRef demon, bool colour) {
    return heading(shown(demon).text, colour) + "  " +
           words("{0}, level {1}", "{0}、レベル {1}", {RaceNames[demon.race], std::to_string(levelOf(demon))});
}

}  // namespace

void writeRecipesText(std::ostream& out, const Words& words, DemonRef target, const std::vector<KindReport>& kinds, bool colour) {
    std::string text = demonLine(words, target, colour) + '\n';
    text.reserve(kPiece + 4 * kLabelBytes);
    for (const KindReport& kind : kinds) {
        text += '\n';
        writeKind(out, text, words, kind, target, colour);
    }
    writeOut(out, text);
}

void writeFuseText(std::ostream& out, const Words& words, const std::vector<DemonRef>& materials, std::optional<RaceId> race,
                   std::optional<DemonRef> result, bool colour) {
    std::string races;
    for (const DemonRef material : materials) races += (races.empty() ? "" : std::string(kRowSeparator)) + RaceNames[material.race];
    out << joinedLabels(materials, kRowSeparator)
        << words(" (level total {0})", " (レベル合計 {0})", {std::to_string(levelTotal(materials))}) << "\n  → ";
    if (!race)
        out << words("no race: {0} fuse into nothing\n", "種族なし: {0} は合体できません\n", {races});
    else if (!result)
        out << words("{0}, but no demon of {0} has that level total in range\n", "{0}。ただしこのレベル合計になる{0}の悪魔はいません\n",
                     {RaceNames[*race]});
    else
        out << demonLine(words, *result, colour) << '\n';
}

void writePartnersText(std::ostream& out, const Words& words, DemonRef material, const std::vector<Partnership>& partners,
                       bool colour) {
    out << words("{0} makes by two-body fusion:\n", "{0} の2身合体でできる悪魔:\n", {shown(material).text});
    if (partners.empty()) {
        out << words("  nothing\n", "  なし\n");
        return;
    }
    // Grouped by result, results and partners in roster order.
    std::map<DemonRef, std::vector<DemonRef>> byResult;
    for (const Partnership& partnership : partners) byResult[partnership.result].push_back(partnership.partner);
    for (const auto& [result, with] : byResult) {
        out << "  " << demonLine(words, result, colour) << '\n';
        for (const DemonRef partner : with) out << words("    with {0}\n", "    ＋ {0}\n", {shown(partner).text});
    }
}

void writeDemonsText(std::ostream& out, const Words&, const std::vector<RaceId>& races, bool colour) {
    for (const RaceId race : races) {
        out << heading(RaceNames[race], colour) << '\n';
        const std::vector<DemonRef> demons = demonsOf(race);
        int width = 0;
        for (const DemonRef demon : demons) width = std::max(width, shown(demon).width);
        for (const DemonRef demon : demons) {
            std::string line = "  " + shown(demon).text;
            pad(line, width - shown(demon).width);
            const std::string level = std::to_string(levelOf(demon));
            pad(line, 4 - static_cast<int>(level.size()));
            out << line << level << '\n';
        }
    }
}

void writePlanText(std::ostream& out, const Words& words, const PlanRequest& request, const std::vector<FusionPlan>& plans,
                   const std::optional<NoPlanHint>& hint, bool colour) {
    std::string limits = request.maxFusions == 1 ? words("at most 1 fusion", "合体 1 回まで")
                                                 : words("at most {0} fusions", "合体 {0} 回まで", {std::to_string(request.maxFusions)});
    if (request.level) limits += words(", none above level {0}", "、レベル {0} まで", {std::to_string(*request.level)});
    out << words("{0} from a party of {1}, {2}\n", "{0}: パーティ {1} 体から、{2}\n",
                 {heading(shown(request.target).text, colour), std::to_string(request.party.size()), limits});
    if (plans.empty()) {
        out << words("\nNo plan makes it within these limits", "\nこの条件で作る方法はありません");
        if (hint && hint->fusionsThatWould)
            out << words("; with --max-fusions {0} there is one", "。--max-fusions {0} ならあります", {std::to_string(*hint->fusionsThatWould)});
        if (hint && hint->targetAboveLevel)
            out << words("; {0} itself is above level {1}", "。{0} 自体がレベル {1} を超えています",
                         {shown(request.target).text, std::to_string(*request.level)});
        if (hint && hint->levelStandsInTheWay) out << words("; without the level limit there is one", "。レベルの制限がなければあります");
        out << words(".\n", "。\n");
        return;
    }
    auto labelList = [&](const std::vector<DemonRef>& demons) {
        return demons.empty() ? words("nothing", "なし") : joinedLabels(demons, words(", ", "、"));
    };
    for (std::size_t number = 0; number < plans.size(); ++number) {
        const FusionPlan& plan = plans[number];
        out << '\n' << heading(words("Plan {0}", "方法 {0}", {std::to_string(number + 1)}), colour) << ": ";
        if (plan.fusions.empty())
            out << words("no fusion, {0} is in the party\n", "合体なし。{0} はパーティにいます\n", {shown(request.target).text});
        else
            out << (plan.fusions.size() == 1 ? words("1 fusion", "合体 1 回")
                                             : words("{0} fusions", "合体 {0} 回", {std::to_string(plan.fusions.size())}))
                << words(", {0} party demons, highest level made {1}\n", "、パーティから {0} 体、作る最高レベル {1}\n",
                         {std::to_string(plan.used.size()), std::to_string(highestLevelMade(request.roster, plan))});
        for (std::size_t step = 0; step < plan.fusions.size(); ++step) {
            const PlannedFusion& fusion = plan.fusions[step];
            const LevelBounds bounds = levelBoundsOf(static_cast<int>(fusion.materials.size()), request.roster,
                                                     fusion.result.race, fusion.result.slot);
            out << "  " << step + 1 << ". " << joinedLabels(fusion.materials, " + ") << " → "
                << heading(shown(fusion.result).text, colour)
                << words("  (level total {0}; {1} to {2} make it)\n", "  (レベル合計 {0}。{1}〜{2} でこの悪魔)\n",
                         {std::to_string(fusion.total), std::to_string(bounds.sumMin), std::to_string(bounds.sumMax)});
        }
        out << words("  uses:   {0}\n", "  使う:   {0}\n", {labelList(plan.used)});
        out << words("  leaves: {0}\n", "  残る:   {0}\n", {labelList(plan.left)});
    }
}
