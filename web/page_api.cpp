// The page's view of the analysis: the window's lists and boxes kept as the
// window's controls would keep them, and the answers beyond the window, each
// handed to the page's script as one JSON value with the sentences it shows.
// Demons and races cross as identities (race, slot) and numbers, never as
// text to parse back; what the player typed crosses as typed.
#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "ketrim_version.h"
#include "analysis/demon_recipes.h"
#include "analysis/forward_fusion.h"
#include "analysis/fusion_analysis.h"
#include "analysis/fusion_kind.h"
#include "analysis/fusion_plan.h"
#include "analysis/no_plan_hint.h"
#include "analysis/fusion_view.h"
#include "analysis/party_makes.h"
#include "analysis/plan_tree.h"
#include "analysis/race_materials.h"
#include "analysis/recording_view.h"
#include "names/demon_names.h"
#include "report/json_output.h"
#include "report/json_writer.h"
#include "report/lacking_plans.h"
#include "report/messages.h"
#include "report/page_words.h"
#include "report/party.h"
#include "report/recipe_query.h"
#include "report/roster_query.h"
#include "report/shown_labels.h"
#include "report/whole_number.h"
#include "web/window_state.h"

namespace {

// The page's window section: its own analysis state beside its lists, as the
// program's window has its own.
AnalysisState theWindowState;
RecordingView theWindow;

const Words theWords(Language::Japanese, Echoes::QuotedAndIsolated);
// The party's field, as its label names it.
constexpr std::string_view kPartyField = "手持ちの悪魔";

// The answer last handed over; the script reads it before the next call.
std::string theAnswer;

const char* answer(std::string json) {
    theAnswer = std::move(json);
    return theAnswer.c_str();
}

// The answer `write` puts together with a writer of its own.
template <typename Write>
const char* answer(Write write) {
    StringSink text;
    {
        JsonWriter json(text);
        write(json);
    }
    return answer(text.text());
}

// null: the request names no demon, or nothing to answer.
const char* noAnswer() {
    return answer([](JsonWriter& json) { json.null(); });
}

// A demon of the roster, or none for anything else (-1 for "none given").
std::optional<DemonId> demonAt(int race, int slot) {
    const DemonId demon{race, slot};
    if (!isDemon(demon)) return std::nullopt;
    return demon;
}

const char* windowState() {
    return answer([](JsonWriter& json) { writeWindowState(json, theWindow); });
}

void writeDemonOrNull(JsonWriter& out, const std::optional<DemonId>& demon) {
    if (demon) writeDemonJson(out, *demon);
    else out.null();
}

// A kind's line and its race combinations that have rows, each with its
// count of rows and the rows as `writeRows` writes them.
template <typename WriteRows>
void writeKind(JsonWriter& out, const KindReport& kind, WriteRows writeRows) {
    out.beginObject().key("line").string(kindLine(theWords, kind, false)).key("made").boolean(kind.verdict == Verdict::Made);
    out.key("combinations").beginArray();
    for (const RaceCombination& combination : kind.combinations) {
        if (combination.demons.empty()) continue;
        out.beginObject().key("shown").string(combination.shown).key("count").number(static_cast<std::int64_t>(combination.demons.size()));
        writeRows(combination);
        out.endObject();
    }
    out.endArray().endObject();
}

// A demon's own view's groups: each race combination's count and its
// number of materials; its rows come by ketrim_demon_view_rows when the group
// is drawn, since the largest views have tens of thousands of rows.
void writeKindGroups(JsonWriter& out, const KindReport& kind) {
    writeKind(out, kind, [&](const RaceCombination&) { out.key("materials").number(kind.fusion->materials); });
}

// A race combination's rows, each material an identity to link: one flat
// array, each row the race and slot of each material, then the row's level
// total, as one dense array: the largest views have tens of thousands of
// rows, which as objects took longer to write and to read than everything
// else the view does.
void writeMaterialRows(JsonWriter& out, const RaceCombination& combination) {
    out.beginArray(JsonWriter::Spacing::Dense);
    for (const DemonCombination& row : combination.demons) {
        const DemonCombination::Demons held = row.demons();
        const std::span<const DemonId> demons = held;
        for (const DemonId material : demons) out.number(material.race).number(material.slot);
        out.number(levelTotal(demons));
    }
    out.endArray();
}

// Each race combination's rows with the answer, as writeMaterialRows
// writes them, and its number of materials.
void writeKindRows(JsonWriter& out, const KindReport& kind) {
    writeKind(out, kind, [&](const RaceCombination& combination) {
        out.key("materials").number(kind.fusion->materials).key("rows");
        writeMaterialRows(out, combination);
    });
}

// A demon view's recipes as asked, found once for its groups and their rows:
// the same request is answered from the last answer.
struct DemonViewQuery {
    DemonId demon{};
    int maxLevel = 0;
    bool sortByLevel = false;
    std::optional<std::vector<DemonId>> have;
    bool operator==(const DemonViewQuery&) const = default;
};

const RecipeAnswer& demonViewAnswer(const DemonViewQuery& asked) {
    static std::optional<std::pair<DemonViewQuery, RecipeAnswer>> last;
    if (!last || last->first != asked) {
        RecipeQuery query{asked.demon, nullptr, {}, asked.sortByLevel, {}};
        if (asked.maxLevel > 0) query.filter.maxLevel = asked.maxLevel;
        query.filter.have = asked.have;
        last.emplace(asked, answerRecipes(query));
    }
    return last->second;
}

// The demon view's query; where the party names no demon, what is wrong with it.
std::optional<std::string> readDemonViewQuery(DemonViewQuery& asked, const char* partyBytes, int partyLength, int maxLevel, int sortByLevel,
                                              int onlyHave) {
    asked.maxLevel = std::max(maxLevel, 0);
    asked.sortByLevel = sortByLevel != 0;
    if (onlyHave == 0) return std::nullopt;
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    std::vector<DemonId> party;
    if (std::optional<std::string> problem = readParty(theWords, partyText, kPartyField, party)) return problem;
    asked.have = std::move(party);
    return std::nullopt;
}

// A sentence's pieces: text, or a demon to link.
void writePieces(JsonWriter& json, const std::vector<TextPiece>& pieces) {
    for (const TextPiece& piece : pieces) {
        if (piece.demon) writeDemonJson(json, *piece.demon);
        else json.string(piece.text);
    }
}

// A plan's steps, each its fusion and totals side by side, as pieces.
void writeSteps(JsonWriter& json, const PlanRequest& request, const FusionPlan& plan) {
    json.beginArray();
    for (const PlannedFusion& fusion : plan.fusions) {
        json.beginArray();
        writePieces(json, planStepPieces(theWords, request.roster, fusion));
        json.endArray();
    }
    json.endArray();
}

// {"problem": ...}: what is wrong with the request.
const char* problemAnswer(std::string_view problem) {
    return answer([&](JsonWriter& json) { json.beginObject().key("problem").string(problem).endObject(); });
}

// The party as typed and the limits read into the request; where a line of
// the party names no demon, or (unless an empty party may be) none does, the
// answer that says so.
enum class EmptyParty { Refused, Taken };
const char* readPartyInto(PlanRequest& request, std::string_view partyText, int level, int maxFusions, EmptyParty empty = EmptyParty::Refused) {
    std::optional<std::string> problem = readParty(theWords, partyText, kPartyField, request.party);
    if (!problem && request.party.empty() && empty == EmptyParty::Refused) problem = emptyPartyProblem(theWords, kPartyField);
    if (problem) return problemAnswer(*problem);
    if (level > 0) request.level = level;
    request.maxFusions = std::clamp(maxFusions, 1, kMostPlanFusions);
    return nullptr;
}


// Demons as one flat array of identities, each its race and slot: the page
// holds the roster and reads each demon there.
void writeIdentities(JsonWriter& json, const std::vector<DemonId>& demons) {
    json.beginArray();
    for (const DemonId demon : demons) json.number(demon.race).number(demon.slot);
    json.endArray();
}

}  // namespace

extern "C" {

// The window's actions, one analysis call each, as its handlers make them.

EMSCRIPTEN_KEEPALIVE const char* ketrim_window() { return windowState(); }

// The window as it opens: nothing analysed, the first race's demons listed.
EMSCRIPTEN_KEEPALIVE const char* ketrim_open_window() {
    theWindowState = AnalysisState{};
    theWindow = RecordingView{};
    listRoster(theWindow, kDefaultRoster, 0);
    return windowState();
}

EMSCRIPTEN_KEEPALIVE const char* ketrim_pick_target_race(int race) {
    if (race >= 0 && race < kTargetRaceCount) listRoster(theWindow, kDefaultRoster, race);
    return windowState();
}

// Picking a target demon, like picking a row of a list, moves the list's
// selection and changes nothing else.
EMSCRIPTEN_KEEPALIVE const char* ketrim_pick_target_demon(int slot) {
    theWindow.selectRow(FusionList::TargetDemons, slot);
    return windowState();
}

EMSCRIPTEN_KEEPALIVE const char* ketrim_analyse(int materials, int race, int slot) {
    const FusionKind* kind = fusionKindWith(materials);
    if (kind != nullptr && race >= 0 && race < kTargetRaceCount && demonAt(race, slot))
        analyse(theWindowState, theWindow, *kind, race, slot, kDefaultRoster);
    return windowState();
}

EMSCRIPTEN_KEEPALIVE const char* ketrim_pick_race_combination(int row) {
    theWindow.selectRow(FusionList::RaceCombos, row);
    expandCombination(theWindowState, theWindow, row, kDefaultRoster);
    return windowState();
}

// The length in bytes of the answer last handed over, so that the script
// decodes it whole instead of seeking its end byte by byte.
EMSCRIPTEN_KEEPALIVE int ketrim_answer_size() { return static_cast<int>(theAnswer.size()); }

// The answers beyond the window: pure, as ketrim-cli gives them, in Japanese.

// The target races, then every demon race by race.
// Every limit and default the page's controls take, and its own sentences:
// none is written in its HTML or script.
EMSCRIPTEN_KEEPALIVE const char* ketrim_settings() {
    const PlanRequest defaults;
    return answer([&](JsonWriter& json) {
        json.beginObject().key("version").string(KETRIM_VERSION_TEXT);
        json.key("level").beginObject().key("least").number(1).key("most").number(kMaxLevel).endObject();
        json.key("fusions").beginObject().key("least").number(1).key("most").number(kMostPlanFusions);
        json.key("default").number(defaults.maxFusions).endObject();
        json.key("plans").number(defaults.plans).key("words").beginObject();
        for (const auto& [name, sentence] : pageSentences(theWords)) json.key(name).string(sentence);
        json.endObject().endObject();
    });
}

EMSCRIPTEN_KEEPALIVE const char* ketrim_roster() {
    return answer([](JsonWriter& json) {
        json.beginObject().key("targetRaces").number(kTargetRaceCount).key("races");
        // Every race that has demons, each demon as every answer writes one.
        writeDemonsByRace(json, allDemons(), writeDemonJson);
        json.endObject();
    });
}

// Typed text as its bytes and their count, NULs and all.
EMSCRIPTEN_KEEPALIVE const char* ketrim_find_demon(const char* bytes, int length) {
    const std::string_view typed(bytes, static_cast<std::size_t>(std::max(length, 0)));
    const Match<DemonId> match = findDemon(typed);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("demon");
        writeDemonOrNull(json, match.found ? std::optional<DemonId>(match.value) : std::nullopt);
        json.key("problem");
        if (match.found) json.null();
        else json.string(demonNameProblem(theWords, typed, match));
        // The same, each demon it suggests a piece of its own to link.
        json.key("pieces").beginArray();
        if (!match.found) writePieces(json, demonNameProblemPieces(theWords, typed, match));
        json.endArray().endObject();
    });
}

// One number of the address, as "key=value": {"number": N} where the value is
// a whole number from `least` to `most`, else what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* ketrim_address_number(const char* bytes, int length, int least, int most) {
    const std::string_view pair(bytes, static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    if (const std::optional<int> number = wholeNumberIn(value, least, most))
        return answer([&](JsonWriter& json) { json.beginObject().key("number").number(*number).endObject(); });
    return problemAnswer(addressNumberProblem(theWords, key, value, least, most));
}

// A key of the address without the key it needs, as "key\nneeded", both the
// page's own: what is wrong.
EMSCRIPTEN_KEEPALIVE const char* ketrim_address_lacks(const char* bytes, int length) {
    const std::string_view keys(bytes, static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t newline = keys.find('\n');
    const std::string_view needed = newline == std::string_view::npos ? std::string_view() : keys.substr(newline + 1);
    return problemAnswer(addressLacksProblem(theWords, keys.substr(0, newline), needed));
}

// Why a demon is no target of the window, or null.
EMSCRIPTEN_KEEPALIVE const char* ketrim_target_problem(int race, int slot) {
    const std::optional<DemonId> demon = demonAt(race, slot);
    if (!demon || demon->race < kTargetRaceCount) return noAnswer();
    return answer([&](JsonWriter& json) { json.string(notATargetProblem(theWords, *demon)); });
}

// materials 2 or 3, or 0 for both; maxLevel 0 for none; a race of -1 for no
// demon to use or leave out.
EMSCRIPTEN_KEEPALIVE const char* ketrim_recipes(int race, int slot, int materials, int maxLevel, int withRace, int withSlot,
                                               int withoutRace, int withoutSlot) {
    const std::optional<DemonId> target = demonAt(race, slot);
    if (!target) return noAnswer();
    RecipeQuery query{*target, fusionKindWith(materials), {}, false, {}};
    if (maxLevel > 0) query.filter.maxLevel = maxLevel;
    if (const std::optional<DemonId> with = demonAt(withRace, withSlot)) query.filter.with.push_back(*with);
    if (const std::optional<DemonId> without = demonAt(withoutRace, withoutSlot)) query.filter.without.push_back(*without);
    const RecipeAnswer answered = answerRecipes(query);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("target");
        writeDemonJson(json, *target);
        json.key("rows").number(static_cast<std::int64_t>(answered.shown));
        json.key("line").string(rowsLine(theWords, labelOf(*target), answered.shown)).key("kinds").beginArray();
        for (const KindReport& kind : answered.kinds) writeKindRows(json, kind);
        json.endArray().endObject();
    });
}

// A demon's own view: its line, its race combinations with their counts
// (their rows by ketrim_demon_view_rows), and what it makes with every other
// demon. maxLevel 0 for none; with
// onlyHave, only materials of the party, as typed, each as often as it is
// there.
EMSCRIPTEN_KEEPALIVE const char* ketrim_demon_view(const char* partyBytes, int partyLength, int race, int slot, int maxLevel,
                                                  int sortByLevel, int onlyHave) {
    const std::optional<DemonId> demon = demonAt(race, slot);
    if (!demon) return noAnswer();
    DemonViewQuery asked{*demon, 0, false, std::nullopt};
    if (const std::optional<std::string> problem = readDemonViewQuery(asked, partyBytes, partyLength, maxLevel, sortByLevel, onlyHave))
        return problemAnswer(*problem);
    const RecipeAnswer& answered = demonViewAnswer(asked);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("problem").null().key("demon");
        writeDemonJson(json, *demon);
        json.key("heading").string(demonLine(theWords, *demon, false)).key("rows").number(static_cast<std::int64_t>(answered.shown));
        json.key("line").string(rowsLine(theWords, labelOf(*demon), answered.shown)).key("kinds").beginArray();
        for (const KindReport& kind : answered.kinds) writeKindGroups(json, kind);
        json.endArray().key("partnersLine").string(partnersLine(theWords, *demon)).key("nothing").string(nothingLine(theWords));
        json.key("partners").beginArray();
        for (const Partnership& partnership : partnersOf(kDefaultRoster, *demon)) {
            json.beginObject().key("partner");
            writeDemonJson(json, partnership.partner);
            json.key("result");
            writeDemonJson(json, partnership.result);
            json.endObject();
        }
        json.endArray().endObject();
    });
}

// Two or three materials; a race of -1 for the third of a pair.
EMSCRIPTEN_KEEPALIVE const char* ketrim_fuse(int race1, int slot1, int race2, int slot2, int race3, int slot3) {
    std::vector<DemonId> materials;
    for (const std::optional<DemonId> material : {demonAt(race1, slot1), demonAt(race2, slot2), demonAt(race3, slot3)})
        if (material) materials.push_back(*material);
    if (materials.size() < 2) return noAnswer();
    const FusionOutcome outcome = fuse(kDefaultRoster, materials);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("materials").beginArray();
        writePieces(json, fuseMaterialsPieces(theWords, materials));
        json.endArray();
        json.key("outcome").string(fuseOutcomeLine(theWords, materials, outcome, false)).key("result");
        writeDemonOrNull(json, outcome.slot ? std::optional<DemonId>(DemonId{*outcome.race, *outcome.slot}) : std::nullopt);
        json.endObject();
    });
}

// The party as the player typed it, one name a line, as bytes and their
// count; level 0 for none.
EMSCRIPTEN_KEEPALIVE const char* ketrim_plan(const char* partyBytes, int partyLength, int race, int slot, int level, int maxFusions,
                                            int plans) {
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    const std::optional<DemonId> target = demonAt(race, slot);
    if (!target) return noAnswer();
    PlanRequest request;
    request.roster = kDefaultRoster;
    request.target = *target;
    if (const char* problem = readPartyInto(request, partyText, level, maxFusions)) return problem;
    request.plans = std::clamp(plans, 1, kMostPlans);
    const PlanAnswer answered = answerPlan(request);
    const std::vector<FusionPlan>& found = answered.plans;
    return answer([&](JsonWriter& json) {
        json.beginObject().key("problem").null().key("request").string(planRequestLine(theWords, request, false)).key("none");
        if (found.empty()) json.string(noPlanLine(theWords, request, answered.hint));
        else json.null();
        json.key("plans").beginArray();
        for (std::size_t number = 0; number < found.size(); ++number) {
            const FusionPlan& plan = found[number];
            json.beginObject().key("title").string(planTitleLine(theWords, request, plan, number + 1, false)).key("steps");
            writeSteps(json, request, plan);
            json.key("uses").beginArray();
            writePieces(json, planListPieces(theWords, planUsesLead(theWords), plan.used));
            json.endArray().key("leaves").beginArray();
            writePieces(json, planListPieces(theWords, planLeavesLead(theWords), plan.left));
            json.endArray().endObject();
        }
        json.endArray().endObject();
    });
}

// Every demon the party makes, each with its first plan; level 0 for none.
EMSCRIPTEN_KEEPALIVE const char* ketrim_party_makes(const char* partyBytes, int partyLength, int level, int maxFusions) {
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    PlanRequest request;
    request.roster = kDefaultRoster;
    if (const char* problem = readPartyInto(request, partyText, level, maxFusions)) return problem;
    const PartyMakes makes = everyDemonMade(request);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("problem").null().key("request").string(partyMakesLine(theWords, request));
        json.key("beyond").string(beyondReachLine(theWords, makes)).key("makes").beginArray();
        for (const MadeByParty& made : makes.makes) {
            json.beginObject().key("demon");
            writeDemonJson(json, made.demon);
            json.key("line").string(demonLine(theWords, made.demon, false));
            json.key("summary").string(planSummary(theWords, request, made.plan)).key("steps");
            writeSteps(json, request, made.plan);
            json.endObject();
        }
        json.endArray().endObject();
    });
}

// A race named as typed, as the command line matches race names: {"race": N},
// else what is wrong with the name.
EMSCRIPTEN_KEEPALIVE const char* ketrim_find_race(const char* bytes, int length) {
    const std::string_view typed(bytes, static_cast<std::size_t>(std::max(length, 0)));
    const Match<RaceId> match = findRace(typed);
    if (namesTheEndMarker(typed)) return problemAnswer(endMarkerProblem(theWords, typed));
    if (!match.found) return problemAnswer(raceNameProblem(theWords, typed, match));
    return answer([&](JsonWriter& json) { json.beginObject().key("race").number(match.value).endObject(); });
}

// One word of the address, the text its first `choiceCount` lines the words
// the key takes and after them "key=value": {"choice": k} where the value is
// the k-th word, else what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* ketrim_address_choice(const char* bytes, int length, int choiceCount) {
    std::string_view text(bytes, static_cast<std::size_t>(std::max(length, 0)));
    std::vector<std::string_view> choices;
    for (int k = 0; k < choiceCount; ++k) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return noAnswer();
        choices.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    const std::size_t equals = text.find('=');
    const std::string_view key = text.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
    const auto chosen = std::find(choices.begin(), choices.end(), value);
    if (chosen == choices.end()) return problemAnswer(addressChoiceProblem(theWords, key, value, choices));
    return answer([&](JsonWriter& json) { json.beginObject().key("choice").number(chosen - choices.begin()).endObject(); });
}

// One text of the address, as "key=value": {"text": value} where the value
// is a text the page writes (one line, a space at neither end: the typed
// text trimmed, left out where nothing is typed), else what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* ketrim_address_text(const char* bytes, int length) {
    const std::string_view pair(bytes, static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    const auto spaceAt = [&](bool start) {
        for (const std::string_view space : {" ", "\t", "\u3000"})
            if (value.size() >= space.size() && value.substr(start ? 0 : value.size() - space.size(), space.size()) == space) return true;
        return false;
    };
    if (value.empty() || value.find_first_of("\r\n") != std::string_view::npos || spaceAt(true) || spaceAt(false))
        return problemAnswer(addressTextProblem(theWords, key, value));
    return answer([&](JsonWriter& json) { json.beginObject().key("text").string(value).endObject(); });
}

// The party as the analysis reads it: each demon with the line it stands on
// (from 1), those before a line it refuses, and why it refuses that line.
EMSCRIPTEN_KEEPALIVE const char* ketrim_read_party(const char* partyBytes, int partyLength) {
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    std::vector<DemonId> party;
    std::vector<int> lines;
    const std::optional<std::string> problem = readParty(theWords, partyText, kPartyField, party, &lines);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("problem");
        if (problem) json.string(*problem);
        else json.null();
        json.key("demons").beginArray();
        for (std::size_t k = 0; k < party.size(); ++k) {
            json.beginObject().key("line").number(lines[k]).key("demon");
            writeDemonJson(json, party[k]);
            json.endObject();
        }
        json.endArray().endObject();
    });
}

// The demon combinations of the answer that ketrim_recipes (materials 2, 3
// or 0 for both) or ketrim_demon_view would give, as one list, the cheapest
// first: each as its kind, its race combination among those the answer
// lists, and its row, three numbers each in one flat array.
EMSCRIPTEN_KEEPALIVE const char* ketrim_cheapest_first(const char* partyBytes, int partyLength, int race, int slot, int materials,
                                                      int maxLevel, int sortByLevel, int onlyHave, int withRace, int withSlot,
                                                      int withoutRace, int withoutSlot) {
    const std::optional<DemonId> target = demonAt(race, slot);
    if (!target) return noAnswer();
    RecipeQuery query{*target, fusionKindWith(materials), {}, sortByLevel != 0, {}};
    if (maxLevel > 0) query.filter.maxLevel = maxLevel;
    if (const std::optional<DemonId> with = demonAt(withRace, withSlot)) query.filter.with.push_back(*with);
    if (const std::optional<DemonId> without = demonAt(withoutRace, withoutSlot)) query.filter.without.push_back(*without);
    if (onlyHave != 0) {
        std::vector<DemonId> party;
        if (readParty(theWords, std::string_view(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0))), kPartyField, party))
            return noAnswer();
        query.filter.have = std::move(party);
    }
    const RecipeAnswer answered = answerRecipes(query);
    // The answers list only race combinations with rows: their places among those.
    std::vector<std::vector<int>> listed;
    for (const KindReport& kind : answered.kinds) {
        int shown = 0;
        std::vector<int>& places = listed.emplace_back();
        for (const RaceCombination& combination : kind.combinations) places.push_back(combination.demons.empty() ? -1 : shown++);
    }
    return answer([&](JsonWriter& json) {
        json.beginObject().key("order").beginArray(JsonWriter::Spacing::Dense);
        for (const RecipePlace& place : cheapestFirst(answered.kinds))
            json.number(place.kind).number(listed[place.kind][place.combination]).number(static_cast<std::int64_t>(place.row));
        json.endArray().endObject();
    });
}

// The request's plans as ketrim_plan gives them, each as a tree: the target
// at the root, each fusion a node over its materials with its level total
// for the edge, party demons as leaves; null for a plan without fusions.
EMSCRIPTEN_KEEPALIVE const char* ketrim_plan_trees(const char* partyBytes, int partyLength, int race, int slot, int level,
                                                  int maxFusions, int plans) {
    const std::optional<DemonId> target = demonAt(race, slot);
    if (!target) return noAnswer();
    PlanRequest request;
    request.roster = kDefaultRoster;
    request.target = *target;
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    if (const char* problem = readPartyInto(request, partyText, level, maxFusions)) return problem;
    request.plans = std::clamp(plans, 1, kMostPlans);
    const std::vector<FusionPlan> found = planFusions(request);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("trees").beginArray();
        for (const FusionPlan& plan : found) {
            if (plan.fusions.empty()) {
                json.null();
                continue;
            }
            const std::vector<std::vector<int>> sources = materialSources(plan);
            auto node = [&](auto& self, std::size_t at) -> void {
                json.beginObject().key("demon");
                writeDemonJson(json, plan.fusions[at].result);
                json.key("edge").string(planEdgeLine(theWords, plan.fusions[at].total)).key("materials").beginArray();
                for (std::size_t k = 0; k < sources[at].size(); ++k) {
                    if (sources[at][k] == kFromParty) {
                        json.beginObject().key("demon");
                        writeDemonJson(json, plan.fusions[at].materials[k]);
                        json.endObject();
                    } else {
                        self(self, static_cast<std::size_t>(sources[at][k]));
                    }
                }
                json.endArray().endObject();
            };
            node(node, plan.fusions.size() - 1);
        }
        json.endArray().endObject();
    });
}

// The demon's recipes one demon short of the party, in the window's order:
// each row its materials, its level total and the material it lacks, with
// the fewest fusions a plan from the party makes that one in, the row's
// other materials kept (a plan's default limits).
EMSCRIPTEN_KEEPALIVE const char* ketrim_one_more(const char* partyBytes, int partyLength, int race, int slot) {
    const std::optional<DemonId> demon = demonAt(race, slot);
    if (!demon) return noAnswer();
    PlanRequest limits;
    limits.roster = kDefaultRoster;
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    if (const char* problem = readPartyInto(limits, partyText, 0, limits.maxFusions)) return problem;
    RecipeQuery query{*demon, nullptr, {}, false, {}};
    query.filter.have = limits.party;
    query.filter.missing = 1;
    const RecipeAnswer answered = answerRecipes(query);
    const int maxFusions = limits.maxFusions;
    LackingPlans lacking(std::move(limits));
    return answer([&](JsonWriter& json) {
        json.beginObject().key("problem").null().key("line").string(oneMoreLine(theWords, labelOf(*demon), answered.shown));
        json.key("rows").beginArray();
        for (const KindReport& kind : answered.kinds)
            for (const RaceCombination& combination : kind.combinations)
                for (const DemonCombination& row : combination.demons) {
                    const DemonCombination::Demons held = row.demons();
                    const std::span<const DemonId> materials = held;
                    json.beginObject().key("materials").beginArray();
                    for (const DemonId material : materials) writeDemonJson(json, material);
                    json.endArray().key("total").number(levelTotal(materials)).key("missing").beginArray();
                    for (const LackedMaterial& lacked : lacking.of(materials)) {
                        json.beginObject().key("demon");
                        writeDemonJson(json, lacked.demon);
                        json.key("fusions");
                        if (lacked.fusions) json.number(*lacked.fusions);
                        else json.null();
                        json.key("line").string(lackedPlanLine(theWords, lacked.fusions, maxFusions)).endObject();
                    }
                    json.endArray().endObject();
                }
        json.endArray().endObject();
    });
}

// One group of a demon's view as ketrim_demon_view lists it, by its kind and
// its place among that kind's race combinations: its rows as
// writeMaterialRows writes them, or null for a group it does not list.
EMSCRIPTEN_KEEPALIVE const char* ketrim_demon_view_rows(const char* partyBytes, int partyLength, int race, int slot, int maxLevel,
                                                       int sortByLevel, int onlyHave, int kind, int combination) {
    const std::optional<DemonId> demon = demonAt(race, slot);
    DemonViewQuery asked{demon.value_or(DemonId{}), 0, false, std::nullopt};
    if (!demon || readDemonViewQuery(asked, partyBytes, partyLength, maxLevel, sortByLevel, onlyHave)) return noAnswer();
    const RecipeAnswer& answered = demonViewAnswer(asked);
    if (kind < 0 || static_cast<std::size_t>(kind) >= answered.kinds.size()) return noAnswer();
    int listed = 0;
    for (const RaceCombination& shown : answered.kinds[static_cast<std::size_t>(kind)].combinations) {
        if (shown.demons.empty()) continue;
        if (listed++ == combination)
            return answer([&](JsonWriter& json) {
                json.beginObject().key("rows");
                writeMaterialRows(json, shown);
                json.endObject();
            });
    }
    return noAnswer();
}

// The demon list: the demons that fit, as ketrim-cli demons filters them, in
// the order asked (0 the roster's, 1 by level, 2 by name); a race of -1 for
// every race, a level of 0 for no bound, the name as typed.
EMSCRIPTEN_KEEPALIVE const char* ketrim_demons(const char* bytes, int length, int race, int fromLevel, int toLevel, int order) {
    const std::string_view typed(bytes, static_cast<std::size_t>(std::max(length, 0)));
    DemonFilter filter;
    if (race >= 0 && race < kRaceCount) filter.race = race;
    if (fromLevel > 0) filter.minLevel = fromLevel;
    if (toLevel > 0) filter.maxLevel = toLevel;
    if (!typed.empty()) filter.name = std::string(typed);
    std::vector<DemonId> listed = listDemons(filter);
    orderDemons(listed, order == 1 ? DemonOrder::Level : order == 2 ? DemonOrder::Name : DemonOrder::Roster);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("line").string(demonsListedLine(theWords, listed.size())).key("demons");
        writeIdentities(json, listed);
        json.endObject();
    });
}

// The demon list's marks: each demon of the party with its count, and each
// demon the party makes now with its fewest fusions, from the search that
// the party's table of everything it makes shows; level 0 for none. A party
// with no demon marks none.
EMSCRIPTEN_KEEPALIVE const char* ketrim_party_marks(const char* partyBytes, int partyLength, int level, int maxFusions) {
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    PlanRequest request;
    request.roster = kDefaultRoster;
    if (const char* problem = readPartyInto(request, partyText, level, maxFusions, EmptyParty::Taken)) return problem;
    std::vector<DemonId> held = request.party;
    std::sort(held.begin(), held.end());
    const std::optional<PartyMakes> makes = request.party.empty() ? std::nullopt : std::optional<PartyMakes>(everyDemonMade(request));
    return answer([&](JsonWriter& json) {
        json.beginObject().key("problem").null().key("party").beginArray();
        for (auto at = held.begin(); at != held.end();) {
            const auto next = std::find_if(at, held.end(), [&](DemonId demon) { return demon != *at; });
            json.beginObject().key("race").number(at->race).key("slot").number(at->slot);
            json.key("mark").string(inPartyMark(theWords, static_cast<std::size_t>(next - at))).endObject();
            at = next;
        }
        json.endArray().key("makes").beginArray();
        if (makes)
            for (const MadeByParty& made : makes->makes) {
                json.beginObject().key("race").number(made.demon.race).key("slot").number(made.demon.slot);
                json.key("fusions").number(static_cast<std::int64_t>(made.plan.fusions.size()));
                json.key("mark").string(madeNowMark(theWords, made.plan.fusions.size())).endObject();
            }
        json.endArray().endObject();
    });
}

// The demons no fusion makes, and the demon list's mark of them.
EMSCRIPTEN_KEEPALIVE const char* ketrim_made_by_no_fusion() {
    std::vector<DemonId> unmade;
    for (const DemonId demon : allDemons())
        if (!madeByAnyFusion(demon)) unmade.push_back(demon);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("mark").string(madeByNoFusionMark(theWords)).key("demons");
        writeIdentities(json, unmade);
        json.endObject();
    });
}

// The two-body race chart: for every race with demons, each other race and
// the race the pair fuses into (-1 for none), as ketrim-cli chart gives it.
EMSCRIPTEN_KEEPALIVE const char* ketrim_chart() {
    return answer([](JsonWriter& json) {
        json.beginArray();
        for (RaceId race = 0; race < kRaceEnd; ++race) {
            json.beginObject().key("race").number(race).key("partners").beginArray();
            for (const RacePairing& pairing : chartRowOf(race))
                json.beginArray().number(pairing.partner).number(pairing.result ? *pairing.result : -1).endArray();
            json.endArray().endObject();
        }
        json.endArray();
    });
}

// A cell of the chart: what two races fuse into, and for a target demon
// (a race of -1 for none) the pair's demon combinations that make it, as the
// window lists them for that row, with the kind's line: each row the race
// and slot of each material, then the level total. A race twice makes
// nothing; a target of another race, what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* ketrim_race_pair(int first, int second, int targetRace, int targetSlot) {
    if (first < 0 || first >= kRaceEnd || second < 0 || second >= kRaceEnd) return noAnswer();
    const RaceId fused = fusedRace(first, second);
    const std::optional<RaceId> result = fused == kRaceEnd ? std::nullopt : std::optional<RaceId>(fused);
    const std::optional<DemonId> target = demonAt(targetRace, targetSlot);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("line").string(racePairLine(theWords, first, second, result)).key("result");
        if (result) json.number(*result);
        else json.null();
        json.key("target");
        if (!target) {
            json.null().key("problem").null().endObject();
            return;
        }
        writeDemonJson(json, *target);
        if (target->race != result) {
            json.key("problem").string(notOfRaceProblem(theWords, *target, first, second, result)).endObject();
            return;
        }
        const KindReport kind = recipesOf(*target, kTwoBody);
        json.key("problem").null().key("kindLine").string(kindLine(theWords, kind, false)).key("nothing").string(nothingLine(theWords));
        // The pair's own combination, its rows as every view's recipe rows.
        const auto pair = std::find_if(kind.combinations.begin(), kind.combinations.end(), [&](const RaceCombination& combination) {
            return combination.races.size() == 2 && std::minmax(combination.races[0], combination.races[1]) == std::minmax(first, second);
        });
        json.key("rows");
        if (pair != kind.combinations.end()) writeMaterialRows(json, *pair);
        else json.beginArray().endArray();
        json.endObject();
    });
}

// A race's own view: the race pairs and triples that make it, each as the
// window shows its row (or the window's notice where there are none), and
// the demons it is a material for.
EMSCRIPTEN_KEEPALIVE const char* ketrim_race_view(int race) {
    if (race < 0 || race >= kRaceEnd) return noAnswer();
    const std::vector<DemonId> madeWith = demonsMadeWithRace(kDefaultRoster, race);
    return answer([&](JsonWriter& json) {
        json.beginObject().key("race").number(race).key("kinds").beginArray();
        for (const FusionKind* kind : kFusionKinds) {
            const int materials = kind->materials;
            const int count = race < kTargetRaceCount ? kind->recipeCount(race) : 0;
            json.beginObject().key("line").string(raceMadeByLine(theWords, race, materials)).key("notice");
            if (count == 0) json.string(kind->notice);
            else json.null();
            json.key("rows").beginArray();
            for (int row = 0; row < count; ++row) {
                json.beginObject().key("races").beginArray();
                const RaceId* races = kind->recipeList(race) + row * materials;
                for (int k = 0; k < materials; ++k) json.number(races[k]);
                json.endArray().key("shown").string(raceComboText(*kind, race, row)).endObject();
            }
            json.endArray().endObject();
        }
        json.endArray().key("materialForLine").string(raceMaterialForLine(theWords, race, madeWith.size())).key("materialFor");
        writeIdentities(json, madeWith);
        json.endObject();
    });
}

}  // extern "C"
