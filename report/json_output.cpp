/*
 * Turns the answers of the commands into JSON through a JsonWriter set over the caller's sink. The
 * functions that take a sink write the keys and leave the repeated shapes to shared helpers:
 * arrays of labels, a race or null, one kind of recipe, one plan. The writer gathers its text in a
 * buffer and hands over the rest when it is destroyed, so the sink has the whole line only once
 * the function has returned. The two functions that take a writer instead add a value to JSON the
 * caller has begun, and leave the line's end to that caller.
 */
#include "report/json_output.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/forward_fusion.h"
#include "data/roster.h"
#include "names/utf8.h"
#include "report/json_writer.h"
#include "report/shown_labels.h"

namespace {

// `[a, b, c]` with each element written by `write`.
template <class Items, class Write>
void writeArray(JsonWriter& out, const Items& items, Write write) {
    // `write` must put out exactly one value for an item, as the writer sets commas between values
    // and not between items. An empty range gives `[]`.
    out.beginArray();
    for (const auto& item : items) write(item);
    out.endArray();
}

// Every label as a JSON string, made once: the largest answers write
// tens of thousands of them.
using QuotedLabel = QuotedString<kLabelBytes + 2>;  // labels need no escape (data/roster.cpp)

using QuotedLabels = std::array<QuotedLabel, kDemonIndexCount>;

// Built on the first call and shared by later ones, which only read it. The table is indexed by
// demonIndexOf, so a demon's place in it does not depend on the order in which allDemons gives
// them.
const QuotedLabels& quotedLabels() {
    static const auto quoted = [] {
        QuotedLabels made{};
        for (const DemonId each : allDemons()) made[demonIndexOf(each)] = JsonWriter::quoted<kLabelBytes + 2>(labelOf(each));
        return made;
    }();
    return quoted;
}

// Takes DemonIds in any order and writes them in that order, finding each demon's place in the
// table.
void writeLabels(JsonWriter& out, std::span<const DemonId> demons) {
    const QuotedLabels& labels = quotedLabels();
    writeArray(out, demons, [&](DemonId demon) { out.string(labels[demonIndexOf(demon)]); });
}

// A recipe's materials, by the dense indexes the combination holds.
void writeLabels(JsonWriter& out, const QuotedLabels& labels, const DemonCombination& demons) {
    // indexAt must count demons as demonIndexOf does, since its result goes straight into the
    // table. The order of the materials is the combination's own.
    out.beginArray();
    for (std::size_t k = 0; k < demons.size(); ++k) out.string(labels[demons.indexAt(k)]);
    out.endArray();
}

// These names are what readers of the JSON match on, so a changed one changes the output format.
// With no default case, a compiler that checks switches over enums can point out a verdict added
// without a name.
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

// Null rather than nothing: after a key the writer expects a value, and without one the next key
// would follow the colon with no comma.
void writeRace(JsonWriter& out, std::optional<RaceId> race) {
    if (race) out.string(RaceNames[*race]);
    else out.null();
}

// With `lacking`, each combination's materials beyond its party beside the
// combinations, in their order, and the fewest fusions a plan from the party
// makes each of them in (null for none within the limits).
void writeKind(JsonWriter& out, const KindReport& kind, LackingPlans* lacking) {
    out.beginObject().key("verdict").string(verdictName(kind.verdict));
    // Bounds where the race has recipes of this kind.
    const bool bounded = kind.verdict != Verdict::NotFused && kind.verdict != Verdict::NoRecipes;
    // Both keys are written either way, so a reader finds null and not a missing key.
    if (bounded) out.key("max").number(kind.sumMax).key("min").number(kind.sumMin);
    else out.key("max").null().key("min").null();
    out.key("combinations");
    writeArray(out, kind.combinations, [&](const RaceCombination& combination) {
        out.beginObject().key("races");
        writeArray(out, combination.races, [&](RaceId race) { out.string(RaceNames[race]); });
        out.key("demons");
        // Fetched once for all the rows below, so that a row costs only the copying of its labels.
        const QuotedLabels& labels = quotedLabels();
        writeArray(out, combination.demons, [&](const DemonCombination& demons) { writeLabels(out, labels, demons); });
        if (lacking) {
            // The rows are worked out once and kept, because two separate arrays are written from
            // them, one after the other.
            std::vector<std::vector<LackedMaterial>> lacked;
            for (const DemonCombination& demons : combination.demons) lacked.push_back(lacking->of(demons.demons()));
            out.key("missing");
            // Both arrays keep the places of "demons": row 2 here belongs to combination 2 there.
            // A row lacking A, made in 3 fusions, and B, out of reach, gives ["A", "B"] here and
            // [3, null] in "missing_fusions". A row lacking nothing must still be written, as [],
            // or the later rows would shift.
            writeArray(out, lacked, [&](const std::vector<LackedMaterial>& row) {
                writeArray(out, row, [&](const LackedMaterial& material) { out.string(labels[demonIndexOf(material.demon)]); });
            });
            out.key("missing_fusions");
            writeArray(out, lacked, [&](const std::vector<LackedMaterial>& row) {
                writeArray(out, row, [&](const LackedMaterial& material) {
                    // Asks whether there is a count, not whether it is above zero: a count of 0 is
                    // written as 0.
                    if (material.fusions) out.number(*material.fusions);
                    else out.null();
                });
            });
        }
        out.endObject();
    });
    out.endObject();
}

// Shared by the plan answer and the party answer, so a key changed here changes in both.
void writePlanBody(JsonWriter& out, const FusionPlan& plan) {
    out.beginObject().key("fusions");
    writeArray(out, plan.fusions, [&](const PlannedFusion& fusion) {
        out.beginObject().key("materials");
        writeLabels(out, fusion.materials);
        out.key("result").string(labelOf(fusion.result)).key("total").number(fusion.total).endObject();
    });
    out.key("used");
    writeLabels(out, plan.used);
    out.key("left");
    writeLabels(out, plan.left);
    out.endObject();
}

// Null says that the request set no level, which differs from a level of 0.
void writeLevel(JsonWriter& out, const PlanRequest& request) {
    if (request.level) out.number(*request.level);
    else out.null();
}

}  // namespace

void writeRecipesJson(TextSink& stream, DemonId target, const RecipeAnswer& answer, LackingPlans* lacking) {
    JsonWriter out(stream);
    out.beginObject().key("target").beginObject();
    out.key("race").string(RaceNames[target.race]).key("label").string(labelOf(target)).key("level").number(levelOf(target));
    out.endObject().key("total").number(static_cast<std::int64_t>(answer.total)).key("shown").number(static_cast<std::int64_t>(answer.shown));
    for (const KindReport& kind : answer.kinds) {
        // The kinds are members of the answer's own object, beside "target", "total" and "shown".
        // Their keys must differ from those and from one another, as the writer does not look for
        // duplicates.
        out.key(kind.fusion->jsonKey);
        writeKind(out, kind, lacking);
    }
    out.endObject().endLine();
}

void writeFuseJson(TextSink& stream, const std::vector<DemonId>& materials, const FusionOutcome& outcome) {
    JsonWriter out(stream);
    out.beginObject().key("materials");
    writeLabels(out, materials);
    out.key("total").number(levelTotal(materials)).key("race");
    writeRace(out, outcome.race);
    out.key("result");
    // An outcome with a slot must have its race too, as the two together make the DemonId. A race
    // without a slot is written as that race with a null result.
    if (outcome.slot) out.string(labelOf(DemonId{*outcome.race, *outcome.slot}));
    else out.null();
    out.endObject().endLine();
}

void writePartnersJson(TextSink& stream, DemonId material, const std::vector<Partnership>& partners) {
    JsonWriter out(stream);
    out.beginObject().key("material").string(labelOf(material)).key("partners");
    writeArray(out, partners, [&](const Partnership& partnership) {
        out.beginObject().key("partner").string(labelOf(partnership.partner));
        // This is the race of the result, not of the partner.
        out.key("race").string(RaceNames[partnership.result.race]).key("result").string(labelOf(partnership.result)).endObject();
    });
    out.endObject().endLine();
}

void writeDemonsJson(TextSink& stream, const std::vector<DemonId>& demons) {
    JsonWriter out(stream);
    writeDemonsByRace(out, demons, [](JsonWriter& json, DemonId demon) {
        json.beginObject().key("label").string(labelOf(demon)).key("name").string(nameOf(demon));
        json.key("level").number(levelOf(demon)).endObject();
    });
    // writeDemonsByRace writes only the array, so the line is ended here.
    out.endLine();
}

void writePlanJson(TextSink& stream, const PlanRequest& request, const std::vector<FusionPlan>& plans, const std::optional<NoPlanHint>& hint) {
    JsonWriter out(stream);
    out.beginObject().key("target").string(labelOf(request.target)).key("level");
    writeLevel(out, request);
    out.key("max_fusions").number(request.maxFusions).key("plans");
    writeArray(out, plans, [&](const FusionPlan& plan) { writePlanBody(out, plan); });
    out.key("hint");
    // The key is there with or without a hint. Within the hint, a null "fusions_that_would" means
    // it holds no such number.
    if (hint) {
        out.beginObject().key("fusions_that_would");
        if (hint->fusionsThatWould) out.number(*hint->fusionsThatWould);
        else out.null();
        out.key("without_level").boolean(hint->levelStandsInTheWay).key("only_both").boolean(hint->onlyBoth);
        out.key("target_above_level").boolean(hint->targetAboveLevel).key("made_by_no_fusion").boolean(hint->madeByNoFusion);
        out.endObject();
    } else {
        out.null();
    }
    out.endObject().endLine();
}

void writePartyMakesJson(TextSink& stream, const PlanRequest& request, const PartyMakes& makes) {
    JsonWriter out(stream);
    out.beginObject().key("level");
    writeLevel(out, request);
    out.key("max_fusions").number(request.maxFusions).key("makes");
    writeArray(out, makes.makes, [&](const MadeByParty& made) {
        out.beginObject().key("demon").string(labelOf(made.demon));
        // The two counts repeat the sizes of the plan's own arrays below, so a reader can sort or
        // filter without walking the plan.
        out.key("fusions").number(static_cast<std::int64_t>(made.plan.fusions.size()));
        out.key("used").number(static_cast<std::int64_t>(made.plan.used.size())).key("highest_level").number(made.highestLevel);
        out.key("plan");
        writePlanBody(out, made.plan);
        out.endObject();
    });
    out.key("beyond_reach").number(makes.beyondReach).endObject().endLine();
}

void writeKeptPartyJson(TextSink& stream, std::string_view path, const std::vector<DemonId>& party) {
    JsonWriter out(stream);
    // A file's name is bytes, not always UTF-8 as JSON must be.
    out.beginObject().key("path").string(wellFormedUtf8(path)).key("party");
    writeLabels(out, party);
    out.endObject().endLine();
}

void writeChartJson(TextSink& stream, const std::vector<RaceId>& races) {
    JsonWriter out(stream);
    // One row as an object of its own, written the same whether it stands alone or within the
    // array.
    auto writeRow = [&](RaceId race) {
        out.beginObject().key("race").string(RaceNames[race]).key("partners");
        writeArray(out, chartRowOf(race), [&](const RacePairing& cell) {
            out.beginObject().key("race").string(RaceNames[cell.partner]).key("result");
            writeRace(out, cell.result);
            out.endObject();
        });
        out.endObject();
    };
    // Only a single race gives a bare object. Two races give an array of two rows, and no races
    // give `[]`, so readers must expect both shapes.
    if (races.size() == 1) writeRow(races.front());
    else writeArray(out, races, writeRow);
    out.endLine();
}

// Race and slot go out as numbers, the pair that makes a DemonId, where the answers above give the
// race by name. The caller must be at a place where a value may stand.
void writeDemonJson(JsonWriter& out, DemonId demon) {
    out.beginObject().key("race").number(demon.race).key("slot").number(demon.slot).key("label").string(labelOf(demon));
    out.key("shown").string(shownLabel(demon).text).key("level").number(levelOf(demon)).endObject();
}

void writeDemonsByRace(JsonWriter& out, std::span<const DemonId> demons, const std::function<void(JsonWriter&, DemonId)>& writeDemon) {
    std::vector<RaceId> races;
    // Only neighbours are compared, so the demons of a race must come together. Races 1, 1, 2 give
    // the groups 1 and 2, but 1, 2, 1 would give race 1 twice, each time with both of its demons.
    for (const DemonId demon : demons)
        if (races.empty() || races.back() != demon.race) races.push_back(demon.race);
    writeArray(out, races, [&](RaceId race) {
        out.beginObject().key("race").string(RaceNames[race]).key("demons").beginArray();
        // Goes through the whole list for each race, so demons keep their given order within the
        // group. `writeDemon` must write one value a call, as it fills an open array.
        for (const DemonId demon : demons)
            if (demon.race == race) writeDemon(out, demon);
        out.endArray().endObject();
    });
}
