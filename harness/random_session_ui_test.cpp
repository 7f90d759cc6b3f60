// A long session of random user actions in one running window, each followed
// by a comparison of every list and box with what the analysis library
// predicts for the same actions. Seeded and reproducible:
//   KETRIM_RANDOM_SEED     the seed (default 20261220)
//   KETRIM_RANDOM_ACTIONS  how many actions (default 1000)
//   KETRIM_RANDOM_SECONDS  at most this long (default 600)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "data/races.h"
#include "harness/ui_driver.h"
#include "ui/resource.h"

namespace {

unsigned long setting(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoul(value, nullptr, 10) : fallback;
}

enum class Kind { PickTargetRace, PickTargetDemon, AnalyseTwo, AnalyseThree, PickRaceCombo };

// The row of a pick is chosen when it happens, from the list as it is then,
// so that any subsequence of actions is still a session a user could have.
struct Action {
    Kind kind;
    unsigned choice;
};

std::string describe(const Action& action, int row) {
    switch (action.kind) {
        case Kind::PickTargetRace: return "pick target race " + std::to_string(row) + " " + RaceNames[row];
        case Kind::PickTargetDemon: return "pick target demon " + std::to_string(row);
        case Kind::AnalyseTwo: return "click 2身解析";
        case Kind::AnalyseThree: return "click 3身解析";
        case Kind::PickRaceCombo: return "pick race combination " + std::to_string(row);
    }
    return {};
}

// What the window should show: the lists and boxes as the controls keep them.
class ExpectedWindow : public FusionView {
public:
    struct List {
        std::vector<std::string> rows;
        int selected = -1;
    };

    ExpectedWindow() {
        for (RaceId race = 0; race < kTargetRaceCount; ++race) lists[0].rows.emplace_back(RaceNames[race]);
        lists[0].selected = 0;
        listRoster(*this, 0, 0);
    }

    // Carries the action out as the window's handlers do; returns the row picked.
    int perform(const Action& action) {
        switch (action.kind) {
            case Kind::PickTargetRace: {
                const int row = pick(lists[0], action.choice);
                listRoster(*this, 0, row);
                return row;
            }
            case Kind::PickTargetDemon: return pick(of(FusionList::TargetDemons), action.choice);
            case Kind::AnalyseTwo: analyseTwoBody(m_state, *this, lists[0].selected, of(FusionList::TargetDemons).selected, 0); return -1;
            case Kind::AnalyseThree: analyseThreeBody(m_state, *this, lists[0].selected, of(FusionList::TargetDemons).selected, 0); return -1;
            case Kind::PickRaceCombo: {
                if (m_state.mode == AnalysisMode::None)
                    ++(of(FusionList::RaceCombos).rows.empty() ? picksBeforeAnyAnalysis : picksOfTheNoticeRow);
                const int row = pick(of(FusionList::RaceCombos), action.choice);
                expandCombination(m_state, *this, of(FusionList::RaceCombos).selected, 0);
                return row;
            }
        }
        return -1;
    }

    static int rowFor(const List& list, unsigned choice) {
        return list.rows.empty() ? 0 : static_cast<int>(choice % list.rows.size());
    }

    void clearList(FusionList list) override { of(list) = {}; }
    void appendRow(FusionList list, const FusionRow& row) override { of(list).rows.emplace_back(row.text); }
    void selectRow(FusionList list, int row) override { of(list).selected = row; }
    void setBoxText(BoundBox box, std::string_view text) override { boxes[static_cast<int>(box)] = std::string(text); }

    // Target races, target demons, race combinations, demon combinations.
    List lists[4];
    std::string boxes[2];

    // The picks that must change nothing, seen so far.
    int picksBeforeAnyAnalysis = 0;
    int picksOfTheNoticeRow = 0;

private:
    List& of(FusionList list) { return lists[1 + static_cast<int>(list)]; }

    AnalysisState m_state;  // this window's own, as the program keeps its own

    // A row outside the list leaves it without a selection, as the controls do.
    static int pick(List& list, unsigned choice) {
        const int row = rowFor(list, choice);
        list.selected = row < static_cast<int>(list.rows.size()) ? row : -1;
        return row;
    }
};

const int kListIds[4] = {IDC_TARGET_RACE, IDC_TARGET_DEMON, IDC_RACE_COMBOS, IDC_DEMON_COMBOS};
const char* const kListNames[4] = {"target races", "target demons", "race combinations", "demon combinations"};

using Clock = std::chrono::steady_clock;

struct Outcome {
    std::string failure;  // empty when the window followed the analysis throughout
    std::size_t performed = 0;
    int picksBeforeAnyAnalysis = 0;
    int picksOfTheNoticeRow = 0;
};

// Replays the actions in a fresh window until the first difference or the
// deadline.
Outcome replay(const std::vector<Action>& actions, Clock::time_point deadline = Clock::time_point::max(),
               std::vector<std::string>* steps = nullptr) {
    Outcome outcome;
    ExpectedWindow expected;
    auto finish = [&](const std::string& failure) {
        outcome.failure = failure;
        outcome.picksBeforeAnyAnalysis = expected.picksBeforeAnyAnalysis;
        outcome.picksOfTheNoticeRow = expected.picksOfTheNoticeRow;
        return outcome;
    };
    try {
        KetrimProcess program;
        for (const Action& action : actions) {
            if (Clock::now() > deadline) break;
            const int row = expected.perform(action);
            ++outcome.performed;
            if (steps != nullptr) steps->push_back(describe(action, row));
            switch (action.kind) {
                case Kind::PickTargetRace: program.pickCombo(IDC_TARGET_RACE, row); break;
                case Kind::PickTargetDemon: program.pickCombo(IDC_TARGET_DEMON, row); break;
                case Kind::AnalyseTwo: program.click(IDC_ANALYSE_TWO); break;
                case Kind::AnalyseThree: program.click(IDC_ANALYSE_THREE); break;
                case Kind::PickRaceCombo: program.pickList(IDC_RACE_COMBOS, row); break;
            }
            const std::string after = "after action " + std::to_string(outcome.performed) + ": ";
            if (!program.isRunning()) return finish(after + "the program has ended");
            for (int list = 0; list < 4; ++list) {
                if (program.rows(kListIds[list]) != expected.lists[list].rows)
                    return finish(after + "the " + kListNames[list] + " differ");
                if (list < 3 && program.selectedRow(kListIds[list]) != expected.lists[list].selected)
                    return finish(after + "the selection of the " + kListNames[list] + " differs");
            }
            if (program.text(IDC_SUM_MAX) != expected.boxes[0] || program.text(IDC_SUM_MIN) != expected.boxes[1])
                return finish(after + "the bounds differ");
        }
    } catch (const std::exception& error) {
        return finish("after action " + std::to_string(outcome.performed) + ": " + error.what());
    }
    return finish({});
}

std::vector<Action> randomSession(std::mt19937& random, std::size_t count) {
    // Picks of race combinations are what a user does most. The session opens
    // with picks only, a race combination first, so that it holds picks made
    // before any analysis.
    std::discrete_distribution<int> kinds({3, 2, 2, 2, 5});
    std::discrete_distribution<int> picks({3, 2, 0, 0, 5});
    const std::size_t opening = 5;
    std::vector<Action> actions;
    for (std::size_t k = 0; k < count; ++k) {
        const Kind kind = k == 0 ? Kind::PickRaceCombo : static_cast<Kind>(k < opening ? picks(random) : kinds(random));
        actions.push_back({kind, static_cast<unsigned>(random())});
    }
    return actions;
}

// Drops chunks of actions while the session still fails, halving the chunk
// size down to single actions, within the time given.
std::vector<Action> shrink(std::vector<Action> failing, Clock::time_point deadline) {
    for (std::size_t chunk = failing.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= failing.size();) {
            if (Clock::now() > deadline) return failing;
            std::vector<Action> shorter(failing.begin(), failing.begin() + start);
            shorter.insert(shorter.end(), failing.begin() + start + chunk, failing.end());
            if (!replay(shorter).failure.empty())
                failing = shorter;
            else
                start += chunk;
        }
    }
    return failing;
}

TEST(RandomSession, EveryListAndBoxFollowsTheAnalysis) {
    const unsigned long seed = setting("KETRIM_RANDOM_SEED", 20261220);
    const std::size_t count = setting("KETRIM_RANDOM_ACTIONS", 1000);
    const auto seconds = std::chrono::seconds(setting("KETRIM_RANDOM_SECONDS", 600));
    std::printf("seed %lu, %zu actions\n", seed, count);

    std::mt19937 random(seed);
    const std::vector<Action> session = randomSession(random, count);

    // One running window for the whole session, checked after every action.
    const Outcome outcome = replay(session, Clock::now() + seconds);
    if (outcome.performed < session.size() && outcome.failure.empty())
        std::printf("time was up after %zu actions\n", outcome.performed);
    std::printf("%d picks of a race combination before any analysis, %d of the notice row\n",
                outcome.picksBeforeAnyAnalysis, outcome.picksOfTheNoticeRow);
    if (outcome.failure.empty()) return;

    const std::vector<Action> failing(session.begin(), session.begin() + outcome.performed);
    const std::vector<Action> shortest = shrink(failing, Clock::now() + std::chrono::seconds(120));
    std::vector<std::string> steps;
    const Outcome shortOutcome = replay(shortest, Clock::time_point::max(), &steps);
    std::ostringstream report;
    report << "seed " << seed << ", " << outcome.failure << "\nshortest failing sequence found, " << shortest.size()
           << " actions, " << shortOutcome.failure << ":\n";
    for (const std::string& step : steps) report << "  " << step << "\n";
    ADD_FAILURE() << report.str();
}

}  // namespace
