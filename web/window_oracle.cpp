// The page's tests' answers, natively: the window's actions read one a line
// from standard input, carried out through the analysis as the window's
// handlers carry them out, and after each what the window shows, one JSON
// object a line.
//   race N | demon N | two | three | pick N
#include <iostream>
#include <sstream>
#include <string>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "analysis/recording_view.h"
#include "web/window_state.h"

int main() {
    AnalysisState state;
    RecordingView window;
    int race = 0;
    listRoster(window, kDefaultRoster, race);
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string action;
        int number = 0;
        words >> action >> number;
        const int demon = window.list(FusionList::TargetDemons).selected;
        if (action == "race") {
            race = number;
            listRoster(window, kDefaultRoster, race);
        } else if (action == "demon") {
            window.selectRow(FusionList::TargetDemons, number);
        } else if (action == "two") {
            analyseTwoBody(state, window, race, demon, kDefaultRoster);
        } else if (action == "three") {
            analyseThreeBody(state, window, race, demon, kDefaultRoster);
        } else if (action == "pick") {
            window.selectRow(FusionList::RaceCombos, number);
            expandCombination(state, window, number, kDefaultRoster);
        } else {
            std::cerr << "window_oracle: no action " << action << '\n';
            return 2;
        }
        StringSink shown;
        {
            JsonWriter json(shown);
            writeWindowState(json, window);
            json.endLine();
        }
        std::cout << shown.text();
    }
    return 0;
}
