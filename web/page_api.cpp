// The page's view of the analysis: the window's lists and boxes kept as the
// window's controls would keep them, and the answers beyond the window, each
// handed to the page's script as one JSON value. Demons and races cross as
// identities (race, slot), never as text to parse back.
#include <emscripten.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "analysis/fusion_analysis.h"
#include "analysis/fusion_plan.h"
#include "analysis/recording_view.h"
#include "cli/json_output.h"
#include "cli/recipe_report.h"
#include "names/demon_names.h"
#include "web/window_state.h"

namespace {

RecordingView theWindow;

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

StringSink& operator<<(StringSink& json, int number) { return json << std::to_string(number); }

// "race slot race slot ...", as the script sends a list of demons.
std::vector<DemonRef> demonsIn(const char* list) {
    std::vector<DemonRef> demons;
    std::vector<int> numbers;
    const std::string_view text(list);
    for (std::size_t at = 0; at < text.size();) {
        int number = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), number);
        if (error != std::errc()) {
            ++at;
            continue;
        }
        numbers.push_back(number);
        at = static_cast<std::size_t>(end - text.data());
    }
    for (std::size_t k = 0; k + 1 < numbers.size(); k += 2) {
        const DemonRef demon{numbers[k], numbers[k + 1]};
        // Only demons of the roster cross into the analysis.
        for (const DemonRef known : allDemons())
            if (known == demon) demons.push_back(demon);
    }
    return demons;
}

const char* windowState() {
    StringSink json;
    writeWindowState(json, theWindow);
    return answer(json);
}

void writeDemon(StringSink& out, DemonRef demon) {
    out << "{\"race\": " << demon.race << ", \"slot\": " << demon.slot << ", \"label\": ";
    writeJsonString(out, labelOf(demon));
    out << ", \"level\": " << levelOf(demon) << "}";
}

}  // namespace

extern "C" {

// The window's actions, one analysis call each, as its handlers make them.

EMSCRIPTEN_KEEPALIVE const char* ketrim_window() { return windowState(); }

EMSCRIPTEN_KEEPALIVE const char* ketrim_pick_target_race(int race) {
    if (race >= 0 && race < kTargetRaceCount) listRoster(theWindow, kRoster, race);
    return windowState();
}

// Picking a target demon, like picking a row of a list, moves the list's
// selection and changes nothing else.
EMSCRIPTEN_KEEPALIVE const char* ketrim_pick_target_demon(int slot) {
    theWindow.selectRow(FusionList::TargetDemons, slot);
    return windowState();
}

EMSCRIPTEN_KEEPALIVE const char* ketrim_analyse(int materials, int race, int slot) {
    const bool known = race >= 0 && race < kTargetRaceCount && slot >= 0 && slot < static_cast<int>(demonsOf(race).size());
    if (known) (materials == 3 ? analyseThreeBody : analyseTwoBody)(theWindow, race, slot, kRoster);
    return windowState();
}

EMSCRIPTEN_KEEPALIVE const char* ketrim_pick_race_combination(int row) {
    theWindow.selectRow(FusionList::RaceCombos, row);
    expandCombination(theWindow, row, kRoster);
    return windowState();
}

// The length in bytes of the answer last handed over, so that the script
// decodes it whole instead of seeking its end byte by byte.
EMSCRIPTEN_KEEPALIVE int ketrim_answer_size() { return static_cast<int>(theAnswer.size()); }

// The answers beyond the window, as ketrim-cli gives them.

// The target races, then every demon race by race.
EMSCRIPTEN_KEEPALIVE const char* ketrim_roster() {
    StringSink json;
    json << "{\"targetRaces\": " << kTargetRaceCount << ", \"races\": ";
    std::vector<RaceId> races;
    for (RaceId race = 0; race < kRaceEnd; ++race) races.push_back(race);
    writeDemonsJson(json, races);
    json << "}";
    return answer(json);
}

EMSCRIPTEN_KEEPALIVE const char* ketrim_find_demon(const char* typed) {
    const Match<DemonRef> match = findDemon(typed);
    StringSink json;
    json << "{\"found\": " << (match.found ? "true" : "false") << ", \"ambiguous\": " << (match.ambiguous ? "true" : "false");
    if (match.found) {
        json << ", \"demon\": ";
        writeDemon(json, match.value);
    }
    json << ", \"candidates\": [";
    for (std::size_t k = 0; k < match.candidates.size(); ++k) {
        if (k > 0) json << ", ";
        writeDemon(json, match.candidates[k]);
    }
    json << "]}";
    return answer(json);
}

// materials 2 or 3, or 0 for both; maxLevel 0 for none.
EMSCRIPTEN_KEEPALIVE const char* ketrim_recipes(int race, int slot, int materials, int maxLevel, const char* with,
                                               const char* without) {
    const std::vector<DemonRef> target = demonsIn((std::to_string(race) + " " + std::to_string(slot)).c_str());
    if (target.empty()) return answer("null");
    RecipeFilter filter{maxLevel > 0 ? std::optional<int>(maxLevel) : std::nullopt, demonsIn(with), demonsIn(without), {}};
    std::vector<KindReport> kinds;
    for (const int kind : {2, 3}) {
        if (materials != 0 && materials != kind) continue;
        kinds.push_back(recipesOf(target.front(), kind));
        applyFilter(kinds.back(), filter);
    }
    StringSink json;
    writeRecipesJson(json, target.front(), kinds);
    return answer(json);
}

EMSCRIPTEN_KEEPALIVE const char* ketrim_fuse(const char* materials) {
    const std::vector<DemonRef> demons = demonsIn(materials);
    const FusionOutcome outcome = fuse(kRoster, demons);
    std::optional<DemonRef> result;
    if (outcome.slot) result = DemonRef{*outcome.race, *outcome.slot};
    StringSink json;
    writeFuseJson(json, demons, outcome.race, result);
    return answer(json);
}

// level 0 for none.
EMSCRIPTEN_KEEPALIVE const char* ketrim_plan(int race, int slot, const char* party, int level, int maxFusions, int plans) {
    const std::vector<DemonRef> target = demonsIn((std::to_string(race) + " " + std::to_string(slot)).c_str());
    if (target.empty()) return answer("null");
    PlanRequest request;
    request.roster = kRoster;
    request.target = target.front();
    request.party = demonsIn(party);
    if (level > 0) request.level = level;
    request.maxFusions = std::clamp(maxFusions, 1, kMostPlanFusions);
    request.plans = std::clamp(plans, 1, 20);
    const std::vector<FusionPlan> found = planFusions(request);
    StringSink json;
    json << "{\"answer\": ";
    writePlanJson(json, request, found);
    json << ", \"hint\": ";
    if (found.empty()) {
        const NoPlanHint hint = hintForNoPlan(request);
        json << "{\"fusionsThatWould\": " << hint.fusionsThatWould.value_or(0)
             << ", \"levelStandsInTheWay\": " << (hint.levelStandsInTheWay ? "true" : "false")
             << ", \"targetAboveLevel\": " << (hint.targetAboveLevel ? "true" : "false") << "}";
    } else {
        json << "null";
    }
    json << "}";
    return answer(json);
}

}  // extern "C"
