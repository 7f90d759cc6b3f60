// The page's view of the analysis: the window's lists and boxes kept as the
// window's controls would keep them, and the answers beyond the window, each
// handed to the page's script as one JSON value with the sentences it shows.
// Demons and races cross as identities (race, slot) and numbers, never as
// text to parse back; what the player typed crosses as typed.
#include <charconv>
#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "ketrim_version.h"
#include "analysis/forward_fusion.h"
#include "analysis/fusion_analysis.h"
#include "analysis/fusion_plan.h"
#include "analysis/no_plan_hint.h"
#include "analysis/fusion_view.h"
#include "analysis/party_makes.h"
#include "analysis/plan_tree.h"
#include "analysis/recording_view.h"
#include "names/demon_names.h"
#include "report/json_output.h"
#include "report/lacking_plans.h"
#include "report/messages.h"
#include "report/page_words.h"
#include "report/party.h"
#include "report/recipe_query.h"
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

const char* answer(const StringSink& json) { return answer(json.text()); }

// JSON of the page's own, in pieces.
StringSink& operator<<(StringSink& json, std::string_view text) {
    json.write(text);
    return json;
}

StringSink& operator<<(StringSink& json, int number) {
    char digits[12];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    return json << std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
}

StringSink& quoted(StringSink& json, std::string_view text) {
    writeJsonString(json, text);
    return json;
}

// A demon of the roster, or none for anything else (-1 for "none given").
std::optional<DemonId> demonAt(int race, int slot) {
    const DemonId demon{race, slot};
    if (!isDemon(demon)) return std::nullopt;
    return demon;
}

const char* windowState() {
    StringSink json;
    writeWindowState(json, theWindow);
    return answer(json);
}

void writeDemon(StringSink& out, DemonId demon) {
    out << "{\"race\": " << demon.race << ", \"slot\": " << demon.slot << ", \"label\": ";
    quoted(out, labelOf(demon)) << ", \"shown\": ";
    quoted(out, shownLabel(demon).text) << ", \"level\": " << levelOf(demon) << "}";
}

// A kind's line and its race combinations that have rows, each with its
// count of rows and the rows as `writeRows` writes them.
template <typename WriteRows>
void writeKind(StringSink& out, const KindReport& kind, WriteRows writeRows) {
    out << "{\"line\": ";
    quoted(out, kindLine(theWords, kind, false)) << ", \"made\": " << (kind.verdict == Verdict::Made ? "true" : "false")
                                                 << ", \"combinations\": [";
    bool firstCombination = true;
    for (const RaceCombination& combination : kind.combinations) {
        if (combination.demons.empty()) continue;
        out << (firstCombination ? "" : ", ") << "{\"shown\": ";
        firstCombination = false;
        quoted(out, combination.shown) << ", \"count\": " << static_cast<int>(combination.demons.size()) << ", ";
        writeRows(combination);
        out << "}";
    }
    out << "]}";
}

// Rows as the window shows them.
void writeKindText(StringSink& out, const KindReport& kind) {
    writeKind(out, kind, [&](const RaceCombination& combination) {
        out << "\"rows\": [";
        for (std::size_t k = 0; k < combination.demons.size(); ++k) {
            out << (k > 0 ? ", " : "");
            quoted(out, demonComboText(kDefaultRoster, combination.demons[k].demons()));
        }
        out << "]";
    });
}

// A demon's own view's groups: each race combination's count and its
// number of materials; its rows come by ketrim_demon_view_rows when the group
// is drawn, since the largest views have tens of thousands of rows.
void writeKindGroups(StringSink& out, const KindReport& kind) {
    writeKind(out, kind, [&](const RaceCombination&) { out << "\"materials\": " << kind.fusion->materials; });
}

// A race combination's rows, each material an identity to link: one flat
// array, each row the race and slot of each material, then the row's level
// total, put together here and handed over once.
std::string materialRows(const RaceCombination& combination) {
    std::string rows;
    rows.reserve(combination.demons.size() * 24);
    auto number = [&](int value) {
        char digits[12];
        rows.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    for (std::size_t k = 0; k < combination.demons.size(); ++k) {
        const DemonCombination::Demons held = combination.demons[k].demons();
        const std::span<const DemonId> demons = held;
        if (k > 0) rows += ',';
        for (const DemonId material : demons) {
            number(material.race);
            rows += ',';
            number(material.slot);
            rows += ',';
        }
        number(levelTotal(demons));
    }
    return rows;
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
void writePieces(StringSink& json, const std::vector<TextPiece>& pieces) {
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0) json << ", ";
        if (pieces[k].demon) writeDemon(json, *pieces[k].demon);
        else quoted(json, pieces[k].text);
    }
}

// A plan's steps, each its fusion and totals side by side, as pieces.
void writeSteps(StringSink& json, const PlanRequest& request, const FusionPlan& plan) {
    for (std::size_t step = 0; step < plan.fusions.size(); ++step) {
        json << (step > 0 ? ", [" : "[");
        writePieces(json, planStepPieces(theWords, request.roster, plan.fusions[step]));
        json << "]";
    }
}

// The party as typed and the limits read into the request; where a line of
// the party names no demon, the answer that says so.
const char* readPartyInto(PlanRequest& request, std::string_view partyText, int level, int maxFusions) {
    std::optional<std::string> problem = readParty(theWords, partyText, kPartyField, request.party);
    if (!problem && request.party.empty()) problem = emptyPartyProblem(theWords, kPartyField);
    if (problem) {
        StringSink json;
        json << "{\"problem\": ";
        quoted(json, *problem) << "}";
        return answer(json);
    }
    if (level > 0) request.level = level;
    request.maxFusions = std::clamp(maxFusions, 1, kMostPlanFusions);
    return nullptr;
}

}  // namespace

extern "C" {

// The window's actions, one analysis call each, as its handlers make them.

EMSCRIPTEN_KEEPALIVE const char* ketrim_window() { return windowState(); }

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
    StringSink json;
    json << "{\"version\": \"" KETRIM_VERSION_TEXT "\", \"level\": {\"least\": 1, \"most\": " << kMaxLevel
         << "}, \"fusions\": {\"least\": 1, \"most\": " << kMostPlanFusions << ", \"default\": " << defaults.maxFusions
         << "}, \"plans\": " << defaults.plans << ", \"words\": {";
    const auto sentences = pageSentences(theWords);
    for (std::size_t k = 0; k < sentences.size(); ++k) {
        json << (k > 0 ? ", " : "") << "\"" << sentences[k].first << "\": ";
        quoted(json, sentences[k].second);
    }
    json << "}}";
    return answer(json);
}

EMSCRIPTEN_KEEPALIVE const char* ketrim_roster() {
    StringSink json;
    json << "{\"targetRaces\": " << kTargetRaceCount << ", \"races\": [";
    // Every race that has demons, each demon as every answer writes one.
    for (RaceId race = 0; race < kRaceEnd; ++race) {
        json << (race > 0 ? ", " : "") << "{\"race\": ";
        quoted(json, RaceNames[race]) << ", \"demons\": [";
        const std::vector<DemonId> demons = demonsOf(race);
        for (std::size_t k = 0; k < demons.size(); ++k) {
            if (k > 0) json << ", ";
            writeDemon(json, demons[k]);
        }
        json << "]}";
    }
    json << "]}";
    return answer(json);
}

// Typed text as its bytes and their count, NULs and all.
EMSCRIPTEN_KEEPALIVE const char* ketrim_find_demon(const char* bytes, int length) {
    const std::string_view typed(bytes, static_cast<std::size_t>(std::max(length, 0)));
    const Match<DemonId> match = findDemon(typed);
    StringSink json;
    json << "{\"demon\": ";
    if (match.found) writeDemon(json, match.value);
    else json << "null";
    json << ", \"problem\": ";
    if (match.found) json << "null";
    else quoted(json, demonNameProblem(theWords, typed, match));
    // The same, each demon it suggests a piece of its own to link.
    json << ", \"pieces\": [";
    if (!match.found) writePieces(json, demonNameProblemPieces(theWords, typed, match));
    json << "]}";
    return answer(json);
}

// One number of the address, as "key=value": {"number": N} where the value is
// a whole number from `least` to `most`, else what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* ketrim_address_number(const char* bytes, int length, int least, int most) {
    const std::string_view pair(bytes, static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t equals = pair.find('=');
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    StringSink json;
    if (const std::optional<int> number = wholeNumberIn(value, least, most)) {
        json << "{\"number\": " << *number << "}";
    } else {
        json << "{\"problem\": ";
        quoted(json, addressNumberProblem(theWords, key, value, least, most)) << "}";
    }
    return answer(json);
}

// Why a demon is no target of the window, or null.
EMSCRIPTEN_KEEPALIVE const char* ketrim_target_problem(int race, int slot) {
    const std::optional<DemonId> demon = demonAt(race, slot);
    if (!demon || demon->race < kTargetRaceCount) return answer("null");
    StringSink json;
    quoted(json, notATargetProblem(theWords, *demon));
    return answer(json);
}

// materials 2 or 3, or 0 for both; maxLevel 0 for none; a race of -1 for no
// demon to use or leave out.
EMSCRIPTEN_KEEPALIVE const char* ketrim_recipes(int race, int slot, int materials, int maxLevel, int withRace, int withSlot,
                                               int withoutRace, int withoutSlot) {
    const std::optional<DemonId> target = demonAt(race, slot);
    if (!target) return answer("null");
    RecipeQuery query{*target, fusionKindWith(materials), {}, false, {}};
    if (maxLevel > 0) query.filter.maxLevel = maxLevel;
    if (const std::optional<DemonId> with = demonAt(withRace, withSlot)) query.filter.with.push_back(*with);
    if (const std::optional<DemonId> without = demonAt(withoutRace, withoutSlot)) query.filter.without.push_back(*without);
    const RecipeAnswer answered = answerRecipes(query);
    const std::vector<KindReport>& kinds = answered.kinds;
    const std::size_t rows = answered.shown;
    StringSink json;
    json << "{\"target\": ";
    writeDemon(json, *target);
    json << ", \"rows\": " << static_cast<int>(rows) << ", \"line\": ";
    quoted(json, rowsLine(theWords, labelOf(*target), rows)) << ", \"kinds\": [";
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (k > 0) json << ", ";
        writeKindText(json, kinds[k]);
    }
    json << "]}";
    return answer(json);
}

// A demon's own view: its line, its race combinations with their counts
// (their rows by ketrim_demon_view_rows), and what it makes with every other
// demon. maxLevel 0 for none; with
// onlyHave, only materials of the party, as typed, each as often as it is
// there.
EMSCRIPTEN_KEEPALIVE const char* ketrim_demon_view(const char* partyBytes, int partyLength, int race, int slot, int maxLevel,
                                                  int sortByLevel, int onlyHave) {
    const std::optional<DemonId> demon = demonAt(race, slot);
    if (!demon) return answer("null");
    DemonViewQuery asked{*demon, 0, false, std::nullopt};
    if (const std::optional<std::string> problem = readDemonViewQuery(asked, partyBytes, partyLength, maxLevel, sortByLevel, onlyHave)) {
        StringSink json;
        json << "{\"problem\": ";
        quoted(json, *problem) << "}";
        return answer(json);
    }
    const RecipeAnswer& answered = demonViewAnswer(asked);
    StringSink json;
    json << "{\"problem\": null, \"demon\": ";
    writeDemon(json, *demon);
    json << ", \"heading\": ";
    quoted(json, demonLine(theWords, *demon, false)) << ", \"rows\": " << static_cast<int>(answered.shown) << ", \"line\": ";
    quoted(json, rowsLine(theWords, labelOf(*demon), answered.shown)) << ", \"kinds\": [";
    for (std::size_t k = 0; k < answered.kinds.size(); ++k) {
        if (k > 0) json << ", ";
        writeKindGroups(json, answered.kinds[k]);
    }
    json << "], \"partnersLine\": ";
    quoted(json, partnersLine(theWords, *demon)) << ", \"nothing\": ";
    quoted(json, nothingLine(theWords)) << ", \"partners\": [";
    const std::vector<Partnership> partners = partnersOf(kDefaultRoster, *demon);
    for (std::size_t k = 0; k < partners.size(); ++k) {
        json << (k > 0 ? ", " : "") << "{\"partner\": ";
        writeDemon(json, partners[k].partner);
        json << ", \"result\": ";
        writeDemon(json, partners[k].result);
        json << "}";
    }
    json << "]}";
    return answer(json);
}

// Two or three materials; a race of -1 for the third of a pair.
EMSCRIPTEN_KEEPALIVE const char* ketrim_fuse(int race1, int slot1, int race2, int slot2, int race3, int slot3) {
    std::vector<DemonId> materials;
    for (const std::optional<DemonId> material : {demonAt(race1, slot1), demonAt(race2, slot2), demonAt(race3, slot3)})
        if (material) materials.push_back(*material);
    if (materials.size() < 2) return answer("null");
    const FusionOutcome outcome = fuse(kDefaultRoster, materials);
    StringSink json;
    json << "{\"materials\": ";
    quoted(json, fuseMaterialsLine(theWords, materials)) << ", \"outcome\": ";
    quoted(json, fuseOutcomeLine(theWords, materials, outcome, false)) << ", \"result\": ";
    if (outcome.slot) writeDemon(json, {*outcome.race, *outcome.slot});
    else json << "null";
    json << "}";
    return answer(json);
}

// The party as the player typed it, one name a line, as bytes and their
// count; level 0 for none.
EMSCRIPTEN_KEEPALIVE const char* ketrim_plan(const char* partyBytes, int partyLength, int race, int slot, int level, int maxFusions,
                                            int plans) {
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    const std::optional<DemonId> target = demonAt(race, slot);
    if (!target) return answer("null");
    PlanRequest request;
    request.roster = kDefaultRoster;
    request.target = *target;
    if (const char* problem = readPartyInto(request, partyText, level, maxFusions)) return problem;
    request.plans = std::clamp(plans, 1, kMostPlans);
    StringSink json;
    const PlanAnswer answered = answerPlan(request);
    const std::vector<FusionPlan>& found = answered.plans;
    json << "{\"problem\": null, \"request\": ";
    quoted(json, planRequestLine(theWords, request, false)) << ", \"none\": ";
    if (found.empty()) quoted(json, noPlanLine(theWords, request, answered.hint));
    else json << "null";
    json << ", \"plans\": [";
    for (std::size_t number = 0; number < found.size(); ++number) {
        const FusionPlan& plan = found[number];
        json << (number > 0 ? ", " : "") << "{\"title\": ";
        quoted(json, planTitleLine(theWords, request, plan, number + 1, false)) << ", \"steps\": [";
        writeSteps(json, request, plan);
        auto listed = [&](const std::vector<DemonId>& demons) {
            std::string list;
            for (const std::string& demon : planDemonList(theWords, demons)) list += (list.empty() ? "" : std::string(planListSeparator(theWords))) + demon;
            return list;
        };
        json << "], \"uses\": ";
        quoted(json, planUsesLead(theWords) + listed(plan.used)) << ", \"leaves\": ";
        quoted(json, planLeavesLead(theWords) + listed(plan.left)) << "}";
    }
    json << "]}";
    return answer(json);
}

// Every demon the party makes, each with its first plan; level 0 for none.
EMSCRIPTEN_KEEPALIVE const char* ketrim_party_makes(const char* partyBytes, int partyLength, int level, int maxFusions) {
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    PlanRequest request;
    request.roster = kDefaultRoster;
    if (const char* problem = readPartyInto(request, partyText, level, maxFusions)) return problem;
    StringSink json;
    const PartyMakes makes = everyDemonMade(request);
    json << "{\"problem\": null, \"request\": ";
    quoted(json, partyMakesLine(theWords, request)) << ", \"beyond\": ";
    quoted(json, beyondReachLine(theWords, makes)) << ", \"makes\": [";
    for (std::size_t k = 0; k < makes.makes.size(); ++k) {
        const MadeByParty& made = makes.makes[k];
        json << (k > 0 ? ", " : "") << "{\"demon\": ";
        writeDemon(json, made.demon);
        json << ", \"line\": ";
        quoted(json, demonLine(theWords, made.demon, false)) << ", \"summary\": ";
        quoted(json, planSummary(theWords, request, made.plan)) << ", \"steps\": [";
        writeSteps(json, request, made.plan);
        json << "]}";
    }
    json << "]}";
    return answer(json);
}

// A race named as typed, as the command line matches race names: {"race": N},
// else what is wrong with the name.
EMSCRIPTEN_KEEPALIVE const char* ketrim_find_race(const char* bytes, int length) {
    const std::string_view typed(bytes, static_cast<std::size_t>(std::max(length, 0)));
    const Match<RaceId> match = findRace(typed);
    StringSink json;
    if (namesTheEndMarker(typed)) {
        json << "{\"problem\": ";
        quoted(json, endMarkerProblem(theWords, typed)) << "}";
    } else if (!match.found) {
        json << "{\"problem\": ";
        quoted(json, raceNameProblem(theWords, typed, match)) << "}";
    } else {
        json << "{\"race\": " << match.value << "}";
    }
    return answer(json);
}

// One word of the address, the text its first `choiceCount` lines the words
// the key takes and after them "key=value": {"choice": k} where the value is
// the k-th word, else what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* ketrim_address_choice(const char* bytes, int length, int choiceCount) {
    std::string_view text(bytes, static_cast<std::size_t>(std::max(length, 0)));
    std::vector<std::string_view> choices;
    for (int k = 0; k < choiceCount; ++k) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) return answer("null");
        choices.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    const std::size_t equals = text.find('=');
    const std::string_view key = text.substr(0, equals);
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
    StringSink json;
    const auto chosen = std::find(choices.begin(), choices.end(), value);
    if (chosen != choices.end()) {
        json << "{\"choice\": " << static_cast<int>(chosen - choices.begin()) << "}";
    } else {
        json << "{\"problem\": ";
        quoted(json, addressChoiceProblem(theWords, key, value, choices)) << "}";
    }
    return answer(json);
}

// The party as the analysis reads it: each demon with the line it stands on
// (from 1), those before a line it refuses, and why it refuses that line.
EMSCRIPTEN_KEEPALIVE const char* ketrim_read_party(const char* partyBytes, int partyLength) {
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    std::vector<DemonId> party;
    std::vector<int> lines;
    const std::optional<std::string> problem = readParty(theWords, partyText, kPartyField, party, &lines);
    StringSink json;
    json << "{\"problem\": ";
    if (problem) quoted(json, *problem);
    else json << "null";
    json << ", \"demons\": [";
    for (std::size_t k = 0; k < party.size(); ++k) {
        json << (k > 0 ? ", " : "") << "{\"line\": " << lines[k] << ", \"demon\": ";
        writeDemon(json, party[k]);
        json << "}";
    }
    json << "]}";
    return answer(json);
}

// The demon combinations of the answer that ketrim_recipes (materials 2, 3
// or 0 for both) or ketrim_demon_view would give, as one list, the cheapest
// first: each as its kind, its race combination among those the answer
// lists, and its row, three numbers each in one flat array.
EMSCRIPTEN_KEEPALIVE const char* ketrim_cheapest_first(const char* partyBytes, int partyLength, int race, int slot, int materials,
                                                      int maxLevel, int sortByLevel, int onlyHave, int withRace, int withSlot,
                                                      int withoutRace, int withoutSlot) {
    const std::optional<DemonId> target = demonAt(race, slot);
    if (!target) return answer("null");
    RecipeQuery query{*target, fusionKindWith(materials), {}, sortByLevel != 0, {}};
    if (maxLevel > 0) query.filter.maxLevel = maxLevel;
    if (const std::optional<DemonId> with = demonAt(withRace, withSlot)) query.filter.with.push_back(*with);
    if (const std::optional<DemonId> without = demonAt(withoutRace, withoutSlot)) query.filter.without.push_back(*without);
    if (onlyHave != 0) {
        std::vector<DemonId> party;
        if (readParty(theWords, std::string_view(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0))), kPartyField, party))
            return answer("null");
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
    std::string order;
    for (const RecipePlace& place : cheapestFirst(answered.kinds)) {
        order += order.empty() ? "" : ",";
        order += std::to_string(place.kind) + ',' + std::to_string(listed[place.kind][place.combination]) + ',' + std::to_string(place.row);
    }
    return answer("{\"order\": [" + order + "]}");
}

// The request's plans as ketrim_plan gives them, each as a tree: the target
// at the root, each fusion a node over its materials with its level total
// for the edge, party demons as leaves; null for a plan without fusions.
EMSCRIPTEN_KEEPALIVE const char* ketrim_plan_trees(const char* partyBytes, int partyLength, int race, int slot, int level,
                                                  int maxFusions, int plans) {
    const std::optional<DemonId> target = demonAt(race, slot);
    if (!target) return answer("null");
    PlanRequest request;
    request.roster = kDefaultRoster;
    request.target = *target;
    const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
    if (const char* problem = readPartyInto(request, partyText, level, maxFusions)) return problem;
    request.plans = std::clamp(plans, 1, kMostPlans);
    StringSink json;
    json << "{\"trees\": [";
    const std::vector<FusionPlan> found = planFusions(request);
    for (std::size_t number = 0; number < found.size(); ++number) {
        const FusionPlan& plan = found[number];
        json << (number > 0 ? ", " : "");
        if (plan.fusions.empty()) {
            json << "null";
            continue;
        }
        const std::vector<std::vector<int>> sources = materialSources(plan);
        auto node = [&](auto& self, std::size_t at) -> void {
            json << "{\"demon\": ";
            writeDemon(json, plan.fusions[at].result);
            json << ", \"edge\": ";
            quoted(json, planEdgeLine(theWords, plan.fusions[at].total)) << ", \"materials\": [";
            for (std::size_t k = 0; k < sources[at].size(); ++k) {
                json << (k > 0 ? ", " : "");
                if (sources[at][k] == kFromParty) {
                    json << "{\"demon\": ";
                    writeDemon(json, plan.fusions[at].materials[k]);
                    json << "}";
                } else {
                    self(self, static_cast<std::size_t>(sources[at][k]));
                }
            }
            json << "]}";
        };
        node(node, plan.fusions.size() - 1);
    }
    json << "]}";
    return answer(json);
}

// The demon's recipes one demon short of the party, in the window's order:
// each row its materials, its level total and the material it lacks, with
// the fewest fusions a plan from the party makes that one in, the row's
// other materials kept (a plan's default limits).
EMSCRIPTEN_KEEPALIVE const char* ketrim_one_more(const char* partyBytes, int partyLength, int race, int slot) {
    const std::optional<DemonId> demon = demonAt(race, slot);
    if (!demon) return answer("null");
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
    StringSink json;
    json << "{\"problem\": null, \"line\": ";
    quoted(json, oneMoreLine(theWords, labelOf(*demon), answered.shown)) << ", \"rows\": [";
    bool first = true;
    for (const KindReport& kind : answered.kinds)
        for (const RaceCombination& combination : kind.combinations)
            for (const DemonCombination& row : combination.demons) {
                const DemonCombination::Demons held = row.demons();
                const std::span<const DemonId> materials = held;
                json << (first ? "" : ", ") << "{\"materials\": [";
                first = false;
                for (std::size_t m = 0; m < materials.size(); ++m) {
                    if (m > 0) json << ", ";
                    writeDemon(json, materials[m]);
                }
                json << "], \"total\": " << levelTotal(materials) << ", \"missing\": [";
                const std::vector<LackedMaterial> lacked = lacking.of(materials);
                for (std::size_t m = 0; m < lacked.size(); ++m) {
                    json << (m > 0 ? ", " : "") << "{\"demon\": ";
                    writeDemon(json, lacked[m].demon);
                    json << ", \"fusions\": ";
                    if (lacked[m].fusions) json << *lacked[m].fusions;
                    else json << "null";
                    json << ", \"line\": ";
                    quoted(json, lackedPlanLine(theWords, lacked[m].fusions, maxFusions)) << "}";
                }
                json << "]}";
            }
    json << "]}";
    return answer(json);
}

// One group of a demon's view as ketrim_demon_view lists it, by its kind and
// its place among that kind's race combinations: its rows as
// materialRows writes them, or null for a group it does not list.
EMSCRIPTEN_KEEPALIVE const char* ketrim_demon_view_rows(const char* partyBytes, int partyLength, int race, int slot, int maxLevel,
                                                       int sortByLevel, int onlyHave, int kind, int combination) {
    const std::optional<DemonId> demon = demonAt(race, slot);
    DemonViewQuery asked{demon.value_or(DemonId{}), 0, false, std::nullopt};
    if (!demon || readDemonViewQuery(asked, partyBytes, partyLength, maxLevel, sortByLevel, onlyHave)) return answer("null");
    const RecipeAnswer& answered = demonViewAnswer(asked);
    if (kind < 0 || static_cast<std::size_t>(kind) >= answered.kinds.size()) return answer("null");
    int listed = 0;
    for (const RaceCombination& shown : answered.kinds[static_cast<std::size_t>(kind)].combinations) {
        if (shown.demons.empty()) continue;
        if (listed++ == combination) return answer("{\"rows\": [" + materialRows(shown) + "]}");
    }
    return answer("null");
}

}  // extern "C"
