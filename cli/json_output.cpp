/*
 * Writes a command's answer as one line of JSON, piece by piece to the stream, with no document
 * built in memory. The public functions lay out fixed keys by hand, while writeArray supplies
 * brackets and commas and calls back for each element, so nested lists are nested lambdas over the
 * same stream. Names and labels go through writeString for quoting and escaping; keys and numbers
 * are written as they stand. Text appears in call order, so a key must be written directly before
 * its value.
 */
#include "cli/json_output.h"

#include <cstdio>
#include <string_view>

namespace {

void writeString(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative; uncast they would pass the
        // test for control characters below and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out << escaped;
        } else {
            out << c;
        }
    }
    out << '"';
}

// `[a, b, c]` with each element written by `write`.
template <class Items, class Write>
void writeArray(std::ostream& out, const Items& items, Write write) {
    out << '[';
    // Local to the call, so an array written inside `write` keeps its own commas; no items give
    // [].
    bool first = true;
    for (const auto& item : items) {
        if (!first) out << ", ";
        first = false;
        write(item);
    }
    out << ']';
}

void writeLabels(std::ostream& out, const std::vector<DemonRef>& demons) {
    writeArray(out, demons, [&](DemonRef demon) { writeString(out, labelOf(demon)); });
}

void writeKind(std::ostream& out, const KindReport& kind) {
    if (!kind.madeThisWay) {
        out << "null";
        return;
    }
    out << "{\"max\": " << kind.sumMax << ", \"min\": " << kind.sumMin << ", \"combinations\": ";
    writeArray(out, kind.combinations, [&](const RaceCombination& combination) {
        out << "{\"races\": ";
        writeArray(out, combination.races, [&](RaceId race) { writeString(out, RaceNames[race]); });
        out << ", \"demons\": ";
        // A list of lists: each inner array holds the labels of one demon combination.
        writeArray(out, combination.demons, [&](const std::vector<DemonRef>& demons) { writeLabels(out, demons); });
        out << '}';
    });
    out << '}';
}

}  // namespace

void writeRecipesJson(std::ostream& out, DemonRef target, const std::vector<KindReport>& kinds) {
    out << "{\"target\": {\"race\": ";
    writeString(out, RaceNames[target.race]);
    out << ", \"label\": ";
    writeString(out, labelOf(target));
    out << ", \"level\": " << levelOf(target) << '}';
    // The outer object is still open here, so each report becomes a key beside "target"; with no
    // reports "target" stands alone.
    for (const KindReport& kind : kinds) {
        // Any count but 2 is written as "three".
        out << (kind.materials == 2 ? ", \"two\": " : ", \"three\": ");
        writeKind(out, kind);
    }
    out << "}\n";
}

void writeFuseJson(std::ostream& out, const std::vector<DemonRef>& materials, std::optional<RaceId> race,
                   std::optional<DemonRef> result) {
    out << "{\"materials\": ";
    writeLabels(out, materials);
    out << ", \"race\": ";
    // Both branches of ?: must have the same type, and writeString returns void, hence the cast
    // around the stream expression.
    race ? writeString(out, RaceNames[*race]) : void(out << "null");
    out << ", \"result\": ";
    result ? writeString(out, labelOf(*result)) : void(out << "null");
    out << "}\n";
}

void writePartnersJson(std::ostream& out, DemonRef material, const std::vector<Partnership>& partners) {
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

// The top level here is an array with one object for each race, in the order given.
void writeDemonsJson(std::ostream& out, const std::vector<RaceId>& races) {
    writeArray(out, races, [&](RaceId race) {
        out << "{\"race\": ";
        writeString(out, RaceNames[race]);
        out << ", \"demons\": ";
        writeArray(out, demonsOf(race), [&](DemonRef demon) {
            out << "{\"label\": ";
            writeString(out, labelOf(demon));
            out << ", \"level\": " << levelOf(demon) << '}';
        });
        out << '}';
    });
    out << '\n';
}

void writePlanJson(std::ostream& out, const PlanRequest& request, const std::vector<FusionPlan>& plans) {
    out << "{\"target\": ";
    writeString(out, labelOf(request.target));
    out << ", \"level\": ";
    // An unset level is written as null, so the key is there in every answer.
    request.level ? void(out << *request.level) : void(out << "null");
    out << ", \"max_fusions\": " << request.maxFusions << ", \"plans\": ";
    writeArray(out, plans, [&](const FusionPlan& plan) {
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
    });
    out << "}\n";
}
