#include "cli/text_output.h"

#include <algorithm>
#include <string>
#include <string_view>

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
        out << "  " << heading(joined(combination.races), colour) << '\n';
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
