#include "cli/text_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "analysis/fusion_rules.h"
#include "analysis/fusion_view.h"
#include "names/utf8.h"
#include "report/messages.h"
#include "report/shown_labels.h"
#include "data/roster.h"

namespace {

// Each shown label's width in terminal columns, measured once.
const std::array<int, kDemonIndexCount>& labelWidths() {
    static const std::array<int, kDemonIndexCount> widths = [] {
        std::array<int, kDemonIndexCount> measured{};
        for (const DemonId demon : allDemons()) measured[demonIndexOf(demon)] = displayWidth(shownLabel(demon).text);
        return measured;
    }();
    return widths;
}

int widthOf(DemonId demon) { return labelWidths()[demonIndexOf(demon)]; }

// Lines of a terminal's usual width.
constexpr int kColumns = 80;

// `lead`, then the items with `separator` between them, wrapped within
// kColumns under the first item, onto `text`. The lead's width is given:
// colour's escapes take no column.
void appendWrapped(std::string& text, const std::string& lead, int indent, const std::vector<std::string>& items,
                   std::string_view separator) {
    std::string line = lead;
    int width = indent;
    // A separator's trailing space does not end a line.
    auto endLine = [&] {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line;
        text += '\n';
    };
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::string item = items[k] + (k + 1 < items.size() ? std::string(separator) : std::string());
        const int itemWidth = displayWidth(item);
        if (width > indent && width + itemWidth > kColumns) {
            endLine();
            line = std::string(static_cast<std::size_t>(indent), ' ');
            width = indent;
        }
        line += item;
        width += itemWidth;
    }
    endLine();
}

void writeWrapped(std::ostream& out, const std::string& lead, const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    appendWrapped(text, lead, displayWidth(lead), items, separator);
    out << text;
}

// Each fusion of a plan, numbered, within kColumns: the totals beside the
// fusion where the line holds both, below it otherwise; the result below the
// materials where even they do not fit.
void writePlanSteps(std::ostream& out, const Words& words, int roster, const FusionPlan& plan, bool colour) {
    for (std::size_t step = 0; step < plan.fusions.size(); ++step) {
        const std::string lead = "  " + std::to_string(step + 1) + ". ";
        const PlannedFusion& fusion = plan.fusions[step];
        const std::string totals = planStepTotals(words, roster, fusion);
        const std::string under(lead.size(), ' ');
        const int fusionWidth = displayWidth(lead + planStepFusion(fusion, false));
        if (fusionWidth > kColumns)
            out << lead << planStepMaterials(fusion) << '\n' << under << planStepResult(fusion, colour);
        else
            out << lead << planStepFusion(fusion, colour);
        if (fusionWidth <= kColumns && fusionWidth + 2 + displayWidth(totals) <= kColumns) out << "  " << totals << '\n';
        else out << '\n' << under << totals << '\n';
    }
}

void pad(std::string& line, int columns) { line.append(static_cast<std::size_t>(std::max(0, columns)), ' '); }

// Written out in pieces of about this size: the largest answers are megabytes.
constexpr std::size_t kPiece = 1 << 16;

void writeOut(std::ostream& out, std::string& text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    text.clear();
}

// A material's cell in a row of the recipes: a space, its label, padded to
// its column. Copied in whole chunks, as many as its column's longest cell
// needs, which is quicker than each cell's own length for the largest
// answers' tens of thousands of rows.
struct Cell {
    static constexpr std::size_t kChunk = 16;
    // A space, a label with its counted level (" (85)"), and padding to the
    // widest of them, in whole chunks.
    static constexpr std::size_t kBytes = (1 + 2 * (kLabelBytes + 5) + kChunk - 1) / kChunk * kChunk;
    std::array<char, kBytes> text{};
    std::size_t length = 0;
    int level = 0;
};

// Each column's cell of each demon the kind's rows hold, made before the rows
// are written, so that a row reads them without a test.
class Cells {
public:
    explicit Cells(const KindReport& kind) {
        std::array<std::array<bool, kDemonIndexCount>, 3> used{};
        for (const RaceCombination& combination : kind.combinations)
            for (const DemonCombination& materials : combination.demons)
                for (int k = 0; k < kind.fusion->materials; ++k) used[k][materials.indexAt(k)] = true;
        // One column per material, as wide as its widest label in this kind.
        std::array<int, 3> widths{};
        std::size_t count = 0;
        for (int k = 0; k < kind.fusion->materials; ++k)
            for (std::size_t demon = 0; demon < kDemonIndexCount; ++demon)
                if (used[k][demon]) {
                    widths[k] = std::max(widths[k], labelWidths()[demon]);
                    ++count;
                }
        m_made.resize(count);
        std::size_t made = 0;
        for (int k = 0; k < kind.fusion->materials; ++k)
            for (std::size_t demon = 0; demon < kDemonIndexCount; ++demon) {
                if (!used[k][demon]) continue;
                const ShownLabel& label = shownLabelAt(demon);
                const std::size_t padding = static_cast<std::size_t>(std::max(0, widths[k] - labelWidths()[demon]));
                Cell& cell = m_made[made++];
                cell.length = std::min(Cell::kBytes, 1 + label.text.size() + padding);
                std::fill(cell.text.begin(), cell.text.end(), ' ');
                std::copy_n(label.text.begin(), std::min(label.text.size(), Cell::kBytes - 1), cell.text.begin() + 1);
                cell.level = label.level;
                m_cellOf[k][demon] = &cell;
                m_chunks[k] = std::max(m_chunks[k], (cell.length + Cell::kChunk - 1) / Cell::kChunk);
            }
    }

    const Cell& at(int column, std::size_t demon) const { return *m_cellOf[column][demon]; }
    // The chunks that hold the longest cell of the column.
    std::size_t chunks(int column) const { return m_chunks[column]; }

private:
    std::vector<Cell> m_made;
    std::array<std::array<const Cell*, kDemonIndexCount>, 3> m_cellOf{};
    std::array<std::size_t, 3> m_chunks{};
};

// Every level total's field at the end of a row: right-aligned in five
// columns, then the line's end. Copied from a table made once, since a
// count of digits that changes from row to row costs more than the row.
constexpr std::size_t kTotalField = 6;
constexpr int kHighestTotal = 3 * kMaxLevel;
// A field and room to copy it as one word.
using TotalField = std::array<char, 8>;
static_assert(kTotalField <= std::tuple_size_v<TotalField>);

const std::array<TotalField, kHighestTotal + 1>& totalFields() {
    static const std::array<TotalField, kHighestTotal + 1> fields = [] {
        std::array<TotalField, kHighestTotal + 1> made{};
        for (int total = 0; total <= kHighestTotal; ++total) {
            TotalField& field = made[static_cast<std::size_t>(total)];
            std::fill(field.begin(), field.begin() + kTotalField - 1, ' ');
            char digits[4];
            const auto end = std::to_chars(std::begin(digits), std::end(digits), total).ptr;
            std::copy(std::begin(digits), end, field.begin() + kTotalField - 1 - (end - std::begin(digits)));
            field[kTotalField - 1] = '\n';
        }
        return made;
    }();
    return fields;
}

// One row of the recipes into `at`: its cells, then the level total; the
// bytes written. Made for each count of materials, so that the cells' loop
// unrolls.
template <int Materials>
std::size_t putRow(char* const at, const Cells& cells, const DemonCombination& materials) {
    std::memcpy(at, "   ", 3);
    std::size_t used = 3;
    int total = 0;
    for (int k = 0; k < Materials; ++k) {
        const Cell& cell = cells.at(k, materials.indexAt(k));
        for (std::size_t chunk = 0; chunk < cells.chunks(k); ++chunk)
            std::memcpy(at + used + chunk * Cell::kChunk, cell.text.data() + chunk * Cell::kChunk, Cell::kChunk);
        used += cell.length;
        total += cell.level;
    }
    std::memcpy(at + used, totalFields()[static_cast<std::size_t>(total)].data(), sizeof(TotalField));
    return used + kTotalField;
}

// With `lackedFrom`, each row ends with the materials beyond it.
void writeKind(std::ostream& out, std::string& text, const Words& words, const KindReport& kind,
               const std::optional<std::vector<DemonId>>& lackedFrom, bool colour) {
    appendWrapped(text, kindLead(*kind.fusion, colour), displayWidth(kindLead(*kind.fusion, false)), kindClauses(words, kind),
                  clauseSeparator(words));
    if (kind.verdict != Verdict::Made) return;
    const bool withDemons = std::any_of(kind.combinations.begin(), kind.combinations.end(),
                                        [](const RaceCombination& combination) { return !combination.demons.empty(); });
    if (!withDemons) return;
    const Cells cells(kind);
    // Rows put together in a buffer of their own, with room past its piece
    // for the last row, its cells and total copied whole.
    const auto rows = std::make_unique_for_overwrite<char[]>(kPiece + 4 * (3 * Cell::kBytes + 16));
    std::size_t used = 0;
    auto put = [&](std::string_view piece) {
        std::memcpy(rows.get() + used, piece.data(), piece.size());
        used += piece.size();
    };
    // Everything before goes first; then headings and rows share the buffer,
    // written out only when it is full.
    writeOut(out, text);
    auto flushWhenFull = [&] {
        if (used < kPiece) return;
        out.write(rows.get(), static_cast<std::streamsize>(used));
        used = 0;
    };
    auto putRows = [&](const RaceCombination& combination, auto materials) {
        for (const DemonCombination& row : combination.demons) {
            used += putRow<decltype(materials)::value>(rows.get() + used, cells, row);
            if (lackedFrom) {
                // In place of the row's line end.
                --used;
                std::string missing = words("  missing:", "  足りない悪魔:");
                for (const DemonId material : lacking(row.demons(), *lackedFrom)) missing += " " + shownLabel(material).text;
                put(missing + '\n');
            }
            flushWhenFull();
        }
    };
    for (const RaceCombination& combination : kind.combinations) {
        if (combination.demons.empty()) continue;
        put("  ");
        put(heading(combination.shown, colour));
        put("\n");
        flushWhenFull();
        if (kind.fusion->materials == 2) putRows(combination, std::integral_constant<int, 2>{});
        else putRows(combination, std::integral_constant<int, 3>{});
    }
    out.write(rows.get(), static_cast<std::streamsize>(used));
    // Only those with none to show; those the limit emptied are counted apart.
    std::size_t without = 0;
    for (const RaceCombination& combination : kind.combinations) without += combination.demons.empty() && combination.cut == 0 ? 1 : 0;
    if (without > 0)
        text += words("  ({0} more race combinations with no demon combination to show)\n", "  (ほかに、表示する悪魔の組み合わせのない種族組み合わせが {0} 通りあります)\n",
                      {std::to_string(without)});
}

// The note, where there is one, as a line of its own.
std::string noteLine(std::string_view note) { return note.empty() ? std::string() : std::string(note) + '\n'; }

}  // namespace

void writeRecipesText(std::ostream& out, const Words& words, DemonId target, const RecipeAnswer& answer, bool colour,
                      std::string_view note) {
    std::string text = demonLine(words, target, colour) + '\n' + noteLine(note);
    text.reserve(kPiece + 4 * kLabelBytes);
    for (const KindReport& kind : answer.kinds) {
        text += '\n';
        writeKind(out, text, words, kind, answer.lackedFrom, colour);
    }
    if (answer.shown < answer.total)
        text += '\n' + words("{0} more demon combinations not shown (--limit {1})", "表示していない悪魔の組み合わせがほかに {0} 通りあります (--limit {1})",
                             {std::to_string(answer.total - answer.shown), std::to_string(*answer.limit)}) + '\n';
    writeOut(out, text);
}

void writeFuseText(std::ostream& out, const Words& words, const std::vector<DemonId>& materials, const FusionOutcome& outcome,
                   bool colour) {
    out << fuseMaterialsLine(words, materials) << "\n  → " << fuseOutcomeLine(words, materials, outcome, colour) << '\n';
}

void writePartnersText(std::ostream& out, const Words& words, DemonId material, const std::vector<Partnership>& partners,
                       bool colour) {
    out << partnersLine(words, material) << '\n';
    if (partners.empty()) {
        out << "  " << nothingLine(words) << '\n';
        return;
    }
    // Grouped by result, results and partners in roster order.
    std::map<DemonId, std::vector<DemonId>> byResult;
    for (const Partnership& partnership : partners) byResult[partnership.result].push_back(partnership.partner);
    for (const auto& [result, with] : byResult) {
        out << "  " << demonLine(words, result, colour) << '\n';
        for (const DemonId partner : with) out << words("    with {0}\n", "    ＋ {0}\n", {shownLabel(partner).text});
    }
}

void writeDemonsText(std::ostream& out, const Words& words, const std::vector<DemonId>& demons, bool colour) {
    if (demons.empty()) out << words("no demon fits", "当てはまる悪魔はいません") << '\n';
    for (auto from = demons.begin(); from != demons.end();) {
        const auto to = std::find_if(from, demons.end(), [&](DemonId demon) { return demon.race != from->race; });
        out << heading(RaceNames[from->race], colour) << '\n';
        int width = 0;
        for (auto demon = from; demon != to; ++demon) width = std::max(width, widthOf(*demon));
        for (; from != to; ++from) {
            std::string line = "  " + shownLabel(*from).text;
            pad(line, width - widthOf(*from));
            const std::string level = std::to_string(levelOf(*from));
            pad(line, 4 - static_cast<int>(level.size()));
            out << line << level << '\n';
        }
    }
}

void writePlanText(std::ostream& out, const Words& words, const PlanRequest& request, const std::vector<FusionPlan>& plans,
                   const std::optional<NoPlanHint>& hint, bool colour, std::string_view note) {
    out << planRequestLine(words, request, colour) << '\n' << noteLine(note);
    if (plans.empty()) {
        out << '\n';
        writeWrapped(out, "", noPlanClauses(words, request, hint), clauseSeparator(words));
        return;
    }
    for (std::size_t number = 0; number < plans.size(); ++number) {
        const FusionPlan& plan = plans[number];
        out << '\n' << planTitleLine(words, request, plan, number + 1, colour) << '\n';
        writePlanSteps(out, words, request.roster, plan, colour);
        writeWrapped(out, "  " + planUsesLead(words), planDemonList(words, plan.used), planListSeparator(words));
        writeWrapped(out, "  " + planLeavesLead(words), planDemonList(words, plan.left), planListSeparator(words));
    }
}

void writePartyMakesText(std::ostream& out, const Words& words, const PlanRequest& request, const PartyMakes& makes, bool colour,
                         std::string_view note) {
    out << partyMakesLine(words, request) << '\n' << noteLine(note);
    for (const MadeByParty& made : makes.makes) {
        out << '\n' << demonLine(words, made.demon, colour) << '\n';
        out << "  " << planSummary(words, request, made.plan) << '\n';
        writePlanSteps(out, words, request.roster, made.plan, colour);
        writeWrapped(out, "  " + planUsesLead(words), planDemonList(words, made.plan.used), planListSeparator(words));
    }
    out << '\n' << beyondReachLine(words, makes) << '\n';
}

void writeKeptPartyText(std::ostream& out, const Words& words, const std::string& shownPath, const std::vector<DemonId>& party) {
    if (party.empty()) {
        out << words("No party is kept in {0}", "{0}に保存した手持ちはありません", {shownPath}) << '\n';
        return;
    }
    out << words("The party kept in {0}, {1} demons:", "{0}に保存した手持ち ({1} 体):", {shownPath, std::to_string(party.size())}) << '\n';
    for (const DemonId demon : party) out << "  " << shownLabel(demon).text << '\n';
}

std::string keptPartyLine(const Words& words, const std::string& shownPath) {
    return words("(the party kept in {0})", "({0}に保存した手持ち)", {shownPath});
}

void writeChartText(std::ostream& out, const Words& words, const std::vector<RaceId>& races, bool colour) {
    const std::string none = words("none", "なし");
    if (races.size() == 1) {
        // One race: every partner on a line of its own, those that make nothing too.
        out << heading(RaceNames[races.front()], colour) << '\n';
        const std::vector<RacePairing> row = chartRowOf(races.front());
        int width = 0;
        for (const RacePairing& cell : row) width = std::max(width, displayWidth(RaceNames[cell.partner]));
        for (const RacePairing& cell : row) {
            std::string line = "  " + std::string(RaceNames[cell.partner]);
            pad(line, width - displayWidth(RaceNames[cell.partner]));
            out << line << " → " << (cell.result ? RaceNames[*cell.result] : none.c_str()) << '\n';
        }
        return;
    }
    // The whole chart: a race a heading, its pairs that make a race wrapped
    // below it, so that no line passes a terminal's width.
    for (const RaceId race : races) {
        out << heading(RaceNames[race], colour) << '\n';
        std::vector<std::string> items;
        for (const RacePairing& cell : chartRowOf(race))
            if (cell.result) items.push_back(std::string(RaceNames[cell.partner]) + "→" + RaceNames[*cell.result]);
        if (items.empty()) out << "  " << words("fuses with no race", "どの種族とも合体しません") << '\n';
        else writeWrapped(out, "  ", items, "  ");
    }
}
