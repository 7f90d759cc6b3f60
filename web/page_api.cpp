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
#include "analysis/demon_recipes.h"
#include "analysis/forward_fusion.h"
#include "analysis/fusion_analysis.h"
#include "analysis/fusion_kind.h"
#include "analysis/fusion_plan.h"
#include "analysis/no_plan_hint.h"
#include "analysis/fusion_view.h"
#include "analysis/party_makes.h"
#include "analysis/race_materials.h"
#include "analysis/recording_view.h"
#include "names/demon_names.h"
#include "report/json_output.h"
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

// Rows for a demon's own view, each material an identity to link: one flat
// array, each row the race and slot of each material, then the row's level
// total. The largest views have tens of thousands of rows, which as objects
// took longer to write and to read than everything else the view does.
void writeKindMaterials(StringSink& out, const KindReport& kind) {
    writeKind(out, kind, [&](const RaceCombination& combination) {
        out << "\"materials\": " << kind.fusion->materials << ", \"rows\": [";
        // Put together here and handed over once: a piece at a time, the
        // largest views' hundreds of thousands of numbers took longer than
        // finding them.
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
        out << rows << "]";
    });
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
// the party names no demon, or (unless an empty party may be) none does, the
// answer that says so.
enum class EmptyParty { Refused, Taken };
const char* readPartyInto(PlanRequest& request, std::string_view partyText, int level, int maxFusions, EmptyParty empty = EmptyParty::Refused) {
    std::optional<std::string> problem = readParty(theWords, partyText, kPartyField, request.party);
    if (!problem && request.party.empty() && empty == EmptyParty::Refused) problem = emptyPartyProblem(theWords, kPartyField);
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


// Demons as one flat array of identities, each its race and slot: the page
// holds the roster and reads each demon there.
void writeIdentities(StringSink& json, const std::vector<DemonId>& demons) {
    json << "[";
    for (std::size_t k = 0; k < demons.size(); ++k) json << (k > 0 ? ", " : "") << demons[k].race << ", " << demons[k].slot;
    json << "]";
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

// A demon's own view: its line, every recipe with each material an identity,
// and what it makes with every other demon. maxLevel 0 for none; with
// onlyHave, only materials of the party, as typed, each as often as it is
// there.
EMSCRIPTEN_KEEPALIVE const char* ketrim_demon_view(const char* partyBytes, int partyLength, int race, int slot, int maxLevel,
                                                  int sortByLevel, int onlyHave) {
    const std::optional<DemonId> demon = demonAt(race, slot);
    if (!demon) return answer("null");
    RecipeQuery query{*demon, nullptr, {}, sortByLevel != 0, {}};
    if (maxLevel > 0) query.filter.maxLevel = maxLevel;
    if (onlyHave != 0) {
        const std::string_view partyText(partyBytes, static_cast<std::size_t>(std::max(partyLength, 0)));
        std::vector<DemonId> party;
        if (const std::optional<std::string> problem = readParty(theWords, partyText, kPartyField, party)) {
            StringSink json;
            json << "{\"problem\": ";
            quoted(json, *problem) << "}";
            return answer(json);
        }
        query.filter.have = std::move(party);
    }
    const RecipeAnswer answered = answerRecipes(query);
    StringSink json;
    json << "{\"problem\": null, \"demon\": ";
    writeDemon(json, *demon);
    json << ", \"heading\": ";
    quoted(json, demonLine(theWords, *demon, false)) << ", \"rows\": " << static_cast<int>(answered.shown) << ", \"line\": ";
    quoted(json, rowsLine(theWords, labelOf(*demon), answered.shown)) << ", \"kinds\": [";
    for (std::size_t k = 0; k < answered.kinds.size(); ++k) {
        if (k > 0) json << ", ";
        writeKindMaterials(json, answered.kinds[k]);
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
    StringSink json;
    json << "{\"line\": ";
    quoted(json, demonsListedLine(theWords, listed.size()));
    json << ", \"demons\": ";
    writeIdentities(json, listed);
    json << "}";
    return answer(json);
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
    StringSink json;
    json << "{\"problem\": null, \"party\": [";
    std::vector<DemonId> held = request.party;
    std::sort(held.begin(), held.end());
    for (auto at = held.begin(); at != held.end();) {
        const auto next = std::find_if(at, held.end(), [&](DemonId demon) { return demon != *at; });
        json << (at != held.begin() ? ", " : "") << "{\"race\": " << at->race << ", \"slot\": " << at->slot << ", \"mark\": ";
        quoted(json, inPartyMark(theWords, static_cast<std::size_t>(next - at))) << "}";
        at = next;
    }
    json << "], \"makes\": [";
    if (!request.party.empty()) {
        const PartyMakes makes = everyDemonMade(request);
        for (std::size_t k = 0; k < makes.makes.size(); ++k) {
            const MadeByParty& made = makes.makes[k];
            json << (k > 0 ? ", " : "") << "{\"race\": " << made.demon.race << ", \"slot\": " << made.demon.slot
                 << ", \"fusions\": " << static_cast<int>(made.plan.fusions.size()) << ", \"mark\": ";
            quoted(json, madeNowMark(theWords, made.plan.fusions.size())) << "}";
        }
    }
    json << "]}";
    return answer(json);
}

// The demons no fusion makes, and the demon list's mark of them.
EMSCRIPTEN_KEEPALIVE const char* ketrim_made_by_no_fusion() {
    std::vector<DemonId> unmade;
    for (const DemonId demon : allDemons())
        if (!madeByAnyFusion(demon)) unmade.push_back(demon);
    StringSink json;
    json << "{\"mark\": ";
    quoted(json, madeByNoFusionMark(theWords)) << ", \"demons\": ";
    writeIdentities(json, unmade);
    json << "}";
    return answer(json);
}

// The two-body race chart: for every race with demons, each other race and
// the race the pair fuses into (-1 for none), as ketrim-cli chart gives it.
EMSCRIPTEN_KEEPALIVE const char* ketrim_chart() {
    StringSink json;
    json << "[";
    for (RaceId race = 0; race < kRaceEnd; ++race) {
        json << (race > 0 ? ", " : "") << "{\"race\": " << race << ", \"partners\": [";
        const std::vector<RacePairing> row = chartRowOf(race);
        for (std::size_t k = 0; k < row.size(); ++k)
            json << (k > 0 ? ", " : "") << "[" << row[k].partner << ", " << (row[k].result ? *row[k].result : -1) << "]";
        json << "]}";
    }
    json << "]";
    return answer(json);
}

// A cell of the chart: what two races fuse into, and for a target demon
// (a race of -1 for none) the pair's demon combinations that make it, as the
// window lists them for that row, with the kind's line: each row the race
// and slot of each material, then the level total. A race twice makes
// nothing; a target of another race, what is wrong with it.
EMSCRIPTEN_KEEPALIVE const char* ketrim_race_pair(int first, int second, int targetRace, int targetSlot) {
    if (first < 0 || first >= kRaceEnd || second < 0 || second >= kRaceEnd) return answer("null");
    const RaceId fused = fusedRace(first, second);
    const std::optional<RaceId> result = fused == kRaceEnd ? std::nullopt : std::optional<RaceId>(fused);
    StringSink json;
    json << "{\"line\": ";
    quoted(json, racePairLine(theWords, first, second, result)) << ", \"result\": ";
    if (result) json << *result;
    else json << "null";
    json << ", \"target\": ";
    const std::optional<DemonId> target = demonAt(targetRace, targetSlot);
    if (!target) {
        json << "null, \"problem\": null}";
        return answer(json);
    }
    writeDemon(json, *target);
    if (target->race != result) {
        json << ", \"problem\": ";
        quoted(json, notOfRaceProblem(theWords, *target, first, second, result)) << "}";
        return answer(json);
    }
    const KindReport kind = recipesOf(*target, kTwoBody);
    json << ", \"problem\": null, \"kindLine\": ";
    quoted(json, kindLine(theWords, kind, false)) << ", \"nothing\": ";
    quoted(json, nothingLine(theWords)) << ", \"rows\": [";
    for (const RaceCombination& combination : kind.combinations) {
        if (combination.races.size() != 2 || std::minmax(combination.races[0], combination.races[1]) != std::minmax(first, second)) continue;
        for (std::size_t k = 0; k < combination.demons.size(); ++k) {
            const DemonCombination& row = combination.demons[k];
            const DemonCombination::Demons held = row.demons();
            json << (k > 0 ? ", " : "") << row[0].race << ", " << row[0].slot << ", " << row[1].race << ", " << row[1].slot << ", "
                 << levelTotal(held);
        }
    }
    json << "]}";
    return answer(json);
}

// A race's own view: the race pairs and triples that make it, each as the
// window shows its row (or the window's notice where there are none), and
// the demons it is a material for.
EMSCRIPTEN_KEEPALIVE const char* ketrim_race_view(int race) {
    if (race < 0 || race >= kRaceEnd) return answer("null");
    StringSink json;
    json << "{\"race\": " << race << ", \"kinds\": [";
    for (const FusionKind* kind : kFusionKinds) {
        const int materials = kind->materials;
        const int count = race < kTargetRaceCount ? kind->recipeCount(race) : 0;
        json << (kind != kFusionKinds.front() ? ", " : "") << "{\"line\": ";
        quoted(json, raceMadeByLine(theWords, race, materials)) << ", \"notice\": ";
        if (count == 0) quoted(json, kind->notice);
        else json << "null";
        json << ", \"rows\": [";
        for (int row = 0; row < count; ++row) {
            json << (row > 0 ? ", " : "") << "{\"races\": [";
            const RaceId* races = kind->recipeList(race) + row * materials;
            for (int k = 0; k < materials; ++k) json << (k > 0 ? ", " : "") << races[k];
            json << "], \"shown\": ";
            quoted(json, raceComboText(*kind, race, row)) << "}";
        }
        json << "]}";
    }
    const std::vector<DemonId> madeWith = demonsMadeWithRace(kDefaultRoster, race);
    json << "], \"materialForLine\": ";
    quoted(json, raceMaterialForLine(theWords, race, madeWith.size())) << ", \"materialFor\": ";
    writeIdentities(json, madeWith);
    json << "}";
    return answer(json);
}

}  // extern "C"
