#include "report/json_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "analysis/forward_fusion.h"
#include "data/roster.h"

namespace {

// JSON text put together in memory and handed to the sink in pieces: the
// largest answers are megabytes of short strings.
class JsonText {
public:
    explicit JsonText(TextSink& out) : m_out(out) {}
    ~JsonText() { flush(); }
    JsonText(const JsonText&) = delete;
    JsonText& operator=(const JsonText&) = delete;

    JsonText& operator<<(std::string_view text) {
        if (m_used + text.size() > m_piece.size()) flush();
        if (text.size() > m_piece.size()) {
            m_out.write(text);
            return *this;
        }
        std::memcpy(m_piece.data() + m_used, text.data(), text.size());
        m_used += text.size();
        return *this;
    }
    JsonText& operator<<(char c) {
        if (m_used == m_piece.size()) flush();
        m_piece[m_used++] = c;
        return *this;
    }
    // A text of at most `Size` bytes, stored at the start of a field of that
    // size: copied whole, a size known here, which is quicker than the text's
    // own length for the largest answers' tens of thousands of labels.
    template <std::size_t Size>
    void putField(const std::array<char, Size>& field, std::size_t length) {
        if (m_used + Size > m_piece.size()) flush();
        std::memcpy(m_piece.data() + m_used, field.data(), Size);
        m_used += length;
    }
    JsonText& operator<<(std::int32_t number) {
        char digits[12];
        return *this << std::string_view(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
    }

private:
    void flush() {
        m_out.write(std::string_view(m_piece.data(), m_used));
        m_used = 0;
    }

    TextSink& m_out;
    std::array<char, 1 << 16> m_piece;
    std::size_t m_used = 0;
};

void writeString(JsonText& out, std::string_view text) {
    out << '"';
    // Runs that need no escape go out whole.
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte != '"' && byte != '\\' && byte >= 0x20) continue;
        out << text.substr(start, at - start);
        if (byte == '"' || byte == '\\') {
            out << '\\' << static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out << std::string_view(escaped);
        }
        start = at + 1;
    }
    out << text.substr(start) << '"';
}

// `[a, b, c]` with each element written by `write`.
template <class Items, class Write>
void writeArray(JsonText& out, const Items& items, Write write) {
    out << '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out << ", ";
        first = false;
        write(item);
    }
    out << ']';
}

// Every label as a JSON string, made once: the largest answers write
// tens of thousands of them.
struct QuotedLabel {
    std::array<char, kLabelBytes + 2> text{};  // labels need no escape (data/roster.cpp)
    std::size_t length = 0;
};

const QuotedLabel& quotedLabelAt(std::size_t demonIndex) {
    static const auto quoted = [] {
        std::array<QuotedLabel, kDemonIndexCount> made{};
        for (const DemonId each : allDemons()) {
            StringSink text;
            {
                JsonText json(text);
                writeString(json, labelOf(each));
            }
            QuotedLabel& label = made[demonIndexOf(each)];
            label.length = std::min(text.text().size(), label.text.size());
            std::copy_n(text.text().begin(), label.length, label.text.begin());
        }
        return made;
    }();
    return quoted[demonIndex];
}

void writeLabel(JsonText& out, std::size_t demonIndex) {
    const QuotedLabel& label = quotedLabelAt(demonIndex);
    out.putField(label.text, label.length);
}

void writeLabels(JsonText& out, std::span<const DemonId> demons) {
    writeArray(out, demons, [&](DemonId demon) { writeLabel(out, static_cast<std::size_t>(demonIndexOf(demon))); });
}

// A recipe's materials, by the dense indexes the combination holds.
void writeLabels(JsonText& out, const DemonCombination& demons) {
    out << '[';
    for (std::size_t k = 0; k < demons.size(); ++k) {
        if (k > 0) out << ", ";
        writeLabel(out, demons.indexAt(k));
    }
    out << ']';
}

std::string_view verdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Made: return "made";
        case Verdict::NotFused: return "not_fused";
        case Verdict::NoRecipes: return "no_recipes";
        case Verdict::LevelTooLow: return "level_too_low";
        case Verdict::NoDemonCombination: return "no_demon_combination";
    }
    return "";
}

// With `lacking`, each combination's materials beyond its party beside the
// combinations, in their order, and the fewest fusions a plan from the party
// makes each of them in (null for none within the limits).
void writeKind(JsonText& out, const KindReport& kind, LackingPlans* lacking) {
    out << "{\"verdict\": \"" << verdictName(kind.verdict) << "\", \"max\": ";
    // Bounds where the race has recipes of this kind.
    const bool bounded = kind.verdict != Verdict::NotFused && kind.verdict != Verdict::NoRecipes;
    if (bounded) out << kind.sumMax << ", \"min\": " << kind.sumMin;
    else out << "null, \"min\": null";
    out << ", \"combinations\": ";
    writeArray(out, kind.combinations, [&](const RaceCombination& combination) {
        out << "{\"races\": ";
        writeArray(out, combination.races, [&](RaceId race) { writeString(out, RaceNames[race]); });
        out << ", \"demons\": ";
        writeArray(out, combination.demons, [&](const DemonCombination& demons) { writeLabels(out, demons); });
        if (lacking) {
            std::vector<std::vector<LackedMaterial>> lacked;
            for (const DemonCombination& demons : combination.demons) lacked.push_back(lacking->of(demons.demons()));
            out << ", \"missing\": ";
            writeArray(out, lacked, [&](const std::vector<LackedMaterial>& row) {
                writeArray(out, row, [&](const LackedMaterial& material) { writeString(out, labelOf(material.demon)); });
            });
            out << ", \"missing_fusions\": ";
            writeArray(out, lacked, [&](const std::vector<LackedMaterial>& row) {
                writeArray(out, row, [&](const LackedMaterial& material) {
                    if (material.fusions) out << *material.fusions;
                    else out << "null";
                });
            });
        }
        out << '}';
    });
    out << '}';
}

void writePlanBody(JsonText& out, const FusionPlan& plan) {
    out << "{\"fusions\": ";
    writeArray(out, plan.fusions, [&](const PlannedFusion& fusion) {
        out << "{\"materials\": ";
        writeLabels(out, fusion.materials);
        out << ", \"result\": ";
        writeString(out, labelOf(fusion.result));
        out << ", \"total\": " << fusion.total << '}';
    });
    out << ", \"used\": ";
    writeLabels(out, plan.used);
    out << ", \"left\": ";
    writeLabels(out, plan.left);
    out << '}';
}

void writeLevel(JsonText& out, const PlanRequest& request) {
    if (request.level) out << *request.level;
    else out << "null";
}

}  // namespace

void writeRecipesJson(TextSink& stream, DemonId target, const RecipeAnswer& answer, LackingPlans* lacking) {
    JsonText out(stream);
    out << "{\"target\": {\"race\": ";
    writeString(out, RaceNames[target.race]);
    out << ", \"label\": ";
    writeString(out, labelOf(target));
    out << ", \"level\": " << levelOf(target) << "}, \"total\": " << static_cast<std::int32_t>(answer.total)
        << ", \"shown\": " << static_cast<std::int32_t>(answer.shown);
    for (const KindReport& kind : answer.kinds) {
        out << ", \"" << kind.fusion->jsonKey << "\": ";
        writeKind(out, kind, lacking);
    }
    out << "}\n";
}

void writeFuseJson(TextSink& stream, const std::vector<DemonId>& materials, const FusionOutcome& outcome) {
    JsonText out(stream);
    out << "{\"materials\": ";
    writeLabels(out, materials);
    out << ", \"total\": " << levelTotal(materials) << ", \"race\": ";
    if (outcome.race) writeString(out, RaceNames[*outcome.race]);
    else out << "null";
    out << ", \"result\": ";
    if (outcome.slot) writeString(out, labelOf(DemonId{*outcome.race, *outcome.slot}));
    else out << "null";
    out << "}\n";
}

void writePartnersJson(TextSink& stream, DemonId material, const std::vector<Partnership>& partners) {
    JsonText out(stream);
    out << "{\"material\": ";
    writeString(out, labelOf(material));
    out << ", \"partners\": ";
    writeArray(out, partners, [&](const Partnership& partnership) {
        out << "{\"partner\": ";
        writeString(out, labelOf(partnership.partner));
        out << ", \"race\": ";
        writeString(out, RaceNames[partnership.result.race]);
        out << ", \"result\": ";
        writeString(out, labelOf(partnership.result));
        out << '}';
    });
    out << "}\n";
}

void writeDemonsJson(TextSink& stream, const std::vector<DemonId>& demons) {
    JsonText out(stream);
    std::vector<RaceId> races;
    for (const DemonId demon : demons)
        if (races.empty() || races.back() != demon.race) races.push_back(demon.race);
    writeArray(out, races, [&](RaceId race) {
        out << "{\"race\": ";
        writeString(out, RaceNames[race]);
        out << ", \"demons\": ";
        std::vector<DemonId> ofRace;
        std::copy_if(demons.begin(), demons.end(), std::back_inserter(ofRace), [&](DemonId demon) { return demon.race == race; });
        writeArray(out, ofRace, [&](DemonId demon) {
            out << "{\"label\": ";
            writeString(out, labelOf(demon));
            out << ", \"name\": ";
            writeString(out, nameOf(demon));
            out << ", \"level\": " << levelOf(demon) << '}';
        });
        out << '}';
    });
    out << '\n';
}

void writePlanJson(TextSink& stream, const PlanRequest& request, const std::vector<FusionPlan>& plans, const std::optional<NoPlanHint>& hint) {
    JsonText out(stream);
    out << "{\"target\": ";
    writeString(out, labelOf(request.target));
    out << ", \"level\": ";
    writeLevel(out, request);
    out << ", \"max_fusions\": " << request.maxFusions << ", \"plans\": ";
    writeArray(out, plans, [&](const FusionPlan& plan) { writePlanBody(out, plan); });
    out << ", \"hint\": ";
    if (hint) {
        auto truth = [](bool value) { return value ? "true" : "false"; };
        out << "{\"fusions_that_would\": ";
        if (hint->fusionsThatWould) out << *hint->fusionsThatWould;
        else out << "null";
        out << ", \"without_level\": " << truth(hint->levelStandsInTheWay) << ", \"only_both\": " << truth(hint->onlyBoth)
            << ", \"target_above_level\": " << truth(hint->targetAboveLevel) << ", \"made_by_no_fusion\": " << truth(hint->madeByNoFusion)
            << '}';
    } else {
        out << "null";
    }
    out << "}\n";
}

void writeJsonString(TextSink& stream, std::string_view text) {
    JsonText out(stream);
    writeString(out, text);
}

void writePartyMakesJson(TextSink& stream, const PlanRequest& request, const PartyMakes& makes) {
    JsonText out(stream);
    out << "{\"level\": ";
    writeLevel(out, request);
    out << ", \"max_fusions\": " << request.maxFusions << ", \"makes\": ";
    writeArray(out, makes.makes, [&](const MadeByParty& made) {
        out << "{\"demon\": ";
        writeString(out, labelOf(made.demon));
        out << ", \"fusions\": " << static_cast<std::int32_t>(made.plan.fusions.size())
            << ", \"used\": " << static_cast<std::int32_t>(made.plan.used.size()) << ", \"highest_level\": " << made.highestLevel
            << ", \"plan\": ";
        writePlanBody(out, made.plan);
        out << '}';
    });
    out << ", \"beyond_reach\": " << makes.beyondReach << "}\n";
}

void writeKeptPartyJson(TextSink& stream, std::string_view path, const std::vector<DemonId>& party) {
    JsonText out(stream);
    out << "{\"path\": ";
    writeString(out, path);
    out << ", \"party\": ";
    writeLabels(out, party);
    out << "}\n";
}

void writeChartJson(TextSink& stream, const std::vector<RaceId>& races) {
    JsonText out(stream);
    auto writeRow = [&](RaceId race) {
        out << "{\"race\": ";
        writeString(out, RaceNames[race]);
        out << ", \"partners\": ";
        writeArray(out, chartRowOf(race), [&](const RacePairing& cell) {
            out << "{\"race\": ";
            writeString(out, RaceNames[cell.partner]);
            out << ", \"result\": ";
            if (cell.result) writeString(out, RaceNames[*cell.result]);
            else out << "null";
            out << '}';
        });
        out << '}';
    };
    if (races.size() == 1) writeRow(races.front());
    else writeArray(out, races, writeRow);
    out << '\n';
}
