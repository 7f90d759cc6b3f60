/*
 * Runs command lines through runCli and jsonOf and checks exit status, stdout, stderr and the JSON
 * answers. Recipe answers are held against known counts and rows, against the window analysis
 * replayed through a RecordingView, and against the unfiltered answer thinned by predicates
 * written here. Fuse totals are recomputed from the levels that the demons command reports, so
 * those tests lean on that command. The rest pins the contract for callers: status 0 for an
 * answer, 1 for a name that cannot be resolved, 2 for wrong usage, with errors as one line on
 * stderr and stdout left empty.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "analysis/recording_view.h"
#include "cli/cli_run.h"
#include "names/demon_names.h"
#include "names/utf8.h"
#include "report/recipe_query.h"
#include "ketrim_version.h"

namespace {

using nlohmann::json;
using Args = std::vector<std::string>;

// Puts the separator only between parts: 魔神 and 地霊 give 魔神＆地霊, and an empty array gives an empty
// string. A part that is not a string makes get throw.
std::string joined(const json& parts) {
    std::string row;
    for (const json& part : parts) row += (row.empty() ? "" : "＆") + part.get<std::string>();
    return row;
}

// The command's answer for one kind is what the window shows, row for row:
// the analysis through a recording view, every race combination picked in turn.
void expectTheWindowsRows(const json& kind, bool threeBody, RaceId race, int slot) {
    // The state carries the analysis over to expandCombination, so both calls must share this
    // object and the analysis must come first. Race and slot have to name the command's target, or
    // two different demons are compared.
    AnalysisState state;
    RecordingView window;
    (threeBody ? analyseThreeBody : analyseTwoBody)(state, window, race, slot, 0);
    EXPECT_EQ(kind["max"], std::stoi(window.box(BoundBox::SumMax)));
    EXPECT_EQ(kind["min"], std::stoi(window.box(BoundBox::SumMin)));
    const std::vector<std::string> raceRows = window.rows(FusionList::RaceCombos);
    // The assertion leaves only this helper, and the calling test goes on. It has to stop here
    // because the loop indexes the JSON by the window's row count.
    ASSERT_EQ(kind["combinations"].size(), raceRows.size());
    for (std::size_t row = 0; row < raceRows.size(); ++row) {
        const json& combination = kind["combinations"][row];
        EXPECT_EQ(joined(combination["races"]), raceRows[row]);
        // Has to precede the read of DemonCombos below, which must hold the demons of this one row
        // and nothing left from the row before.
        expandCombination(state, window, static_cast<int>(row), 0);
        std::vector<std::string> demonRows;
        for (const json& demons : combination["demons"]) demonRows.push_back(joined(demons));
        EXPECT_EQ(demonRows, window.rows(FusionList::DemonCombos)) << "row " << row;
    }
}

TEST(Recipes, ThorTwoBodyIsWhatTheWindowShows) {
    const json answer = jsonOf({"recipes", "トール", "--two", "--json"});
    EXPECT_EQ(answer["target"], (json{{"race", "鬼神"}, {"label", "LV58トール"}, {"level", 58}}));
    EXPECT_FALSE(answer.contains("three"));
    const json& two = answer["two"];
    EXPECT_EQ(two["max"], 111);
    EXPECT_EQ(two["min"], 110);
    ASSERT_EQ(two["combinations"].size(), 14u);
    EXPECT_EQ(two["combinations"][0]["races"], (json{"魔神", "地霊"}));
    // Both rows fit the bounds: ヴィシュヌ counts 85 despite its label, so 85 + 25 = 110, and 65 + 46 =
    // 111. json::array has to be spelled out, since a braced list of two-element arrays that start
    // with a string would be read as an object.
    EXPECT_EQ(two["combinations"][0]["demons"],
              json::array({json{"LV84ヴィシュヌ", "LV25ティング・カット"}, json{"LV65オーディン", "LV46トラルテクトリ"}}));
    // A race combination without a fitting pair keeps its place with an empty array, so row
    // numbers agree with the window's.
    EXPECT_EQ(two["combinations"][2]["demons"], json::array());
    EXPECT_EQ(two["combinations"][13]["races"], (json{"魔神", "神樹"}));
    expectTheWindowsRows(two, false, 4, 2);
}

TEST(Recipes, ThronesThreeBodyIsWhatTheWindowShows) {
    const json answer = jsonOf({"recipes", "LV57ソロネ", "--three", "--json"});
    EXPECT_FALSE(answer.contains("two"));
    const json& three = answer["three"];
    EXPECT_EQ(three["max"], 161);
    EXPECT_EQ(three["min"], 144);
    ASSERT_EQ(three["combinations"].size(), 24u);
    EXPECT_EQ(three["combinations"][0]["races"], (json{"幻魔", "妖魔", "地霊"}));
    ASSERT_EQ(three["combinations"][0]["demons"].size(), 28u);
    EXPECT_EQ(three["combinations"][0]["demons"][0], (json{"LV66ヘイムダル", "LV63ヴァルキリー", "LV25ティング・カット"}));
    expectTheWindowsRows(three, true, 18, 1);
}

TEST(Recipes, BothKindsUnlessOneIsAskedEachWithItsVerdict) {
    const json vishnu = jsonOf({"recipes", "ヴィシュヌ", "--json"});
    EXPECT_EQ(vishnu["two"]["verdict"], "no_recipes") << "魔神 has no pair recipes";
    // No recipes means no bounds at all, hence null; ゴースト below has bounds that are 0, so a caller
    // can tell the two apart.
    EXPECT_TRUE(vishnu["two"]["max"].is_null());
    EXPECT_EQ(vishnu["two"]["combinations"].size(), 0u);
    EXPECT_EQ(vishnu["three"]["verdict"], "made");
    EXPECT_EQ(vishnu["three"]["combinations"].size(), 65u);

    const json both = jsonOf({"recipes", "トール", "--two", "--three", "--json"});
    EXPECT_EQ(both["two"]["verdict"], "made");
    EXPECT_EQ(both["three"]["verdict"], "made");
    EXPECT_FALSE(jsonOf({"recipes", "トール", "--three", "--json"}).contains("two"));

    // 精霊 is no target race.
    const json salamander = jsonOf({"recipes", "サラマンダー", "--json"});
    EXPECT_EQ(salamander["target"]["race"], "精霊");
    EXPECT_EQ(salamander["two"]["verdict"], "not_fused");
    EXPECT_EQ(salamander["three"]["verdict"], "not_fused");

    // LV1ゴースト's bounds are 0 and 0: no two or three demons total that
    // little. Its race combinations are listed still, as the window lists
    // them, none with demons.
    const json ghost = jsonOf({"recipes", "ゴースト", "--json"});
    for (const char* kind : {"two", "three"}) {
        EXPECT_EQ(ghost[kind]["verdict"], "level_too_low") << kind;
        EXPECT_EQ(ghost[kind]["max"], 0) << kind;
        EXPECT_FALSE(ghost[kind]["combinations"].empty()) << kind;
        for (const json& combination : ghost[kind]["combinations"]) EXPECT_TRUE(combination["demons"].empty()) << kind;
    }
    EXPECT_EQ(jsonOf({"recipes", "ピクシー", "--two", "--json"})["two"]["combinations"].size(), 9u);
}

// Maps a label to the level that counts in a total, which the label's number does not always show:
// LV84ヴィシュヌ maps to 85. Tests that add or compare levels must go through this map and not parse
// labels.
std::map<std::string, int> levels() {
    std::map<std::string, int> levelOfLabel;
    for (const json& race : jsonOf({"demons", "--json"}))
        for (const json& demon : race["demons"]) levelOfLabel[demon["label"]] = demon["level"];
    return levelOfLabel;
}

// The expected answer is built from the unfiltered one by predicates that share nothing with the
// command's own filter code. A filter may thin the demons of a race combination but must leave
// their order alone.
TEST(Recipes, FiltersKeepEveryRaceCombinationAndExactlyTheDemonsAsked) {
    const std::map<std::string, int> levelOf = levels();
    auto holds = [](const json& demons, const char* label) {
        for (const json& demon : demons)
            if (demon == label) return true;
        return false;
    };
    // A label that the roster does not list makes at throw, so a mismatch between the two commands
    // ends the test instead of passing as level 0.
    auto allAtMost = [&](const json& demons, int most) {
        for (const json& demon : demons)
            if (levelOf.at(demon) > most) return false;
        return true;
    };
    // The predicates in keeps capture the lambdas above by reference, so the cases must not
    // outlive this test body.
    struct Case {
        const char* target;
        Args filters;
        std::function<bool(const json&)> keeps;
    };
    // A limit of 84 drops ヴィシュヌ with ティング・カット, as 85 > 84, but keeps オーディン with トラルテクトリ at 65 and
    // 46; a limit of 60 drops both pairs. Repeated --with options must all hold at once, and a
    // part of a name such as ティング is enough.
    const Case cases[] = {
        {"トール", {"--max-level", "60"}, [&](const json& d) { return allAtMost(d, 60); }},
        {"トール", {"--max-level=84"}, [&](const json& d) { return allAtMost(d, 84); }},  // ヴィシュヌ counts 85
        {"トール", {"--with", "ヴィシュヌ"}, [&](const json& d) { return holds(d, "LV84ヴィシュヌ"); }},
        {"トール", {"--without", "ヴィシュヌ"}, [&](const json& d) { return !holds(d, "LV84ヴィシュヌ"); }},
        {"ソロネ",
         {"--with", "ヘイムダル", "--with=ティング"},
         [&](const json& d) { return holds(d, "LV66ヘイムダル") && holds(d, "LV25ティング・カット"); }},
        {"ソロネ",
         {"--max-level", "60", "--without", "ペリ"},
         [&](const json& d) { return allAtMost(d, 60) && !holds(d, "LV53ペリ"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + joined(json(c.filters)));
        const json all = jsonOf({"recipes", c.target, "--json"});
        Args args = {"recipes", c.target, "--json"};
        args.insert(args.end(), c.filters.begin(), c.filters.end());
        const json filtered = jsonOf(args);
        std::size_t kept = 0;
        for (const char* kind : {"two", "three"}) {
            if (all[kind].is_null()) continue;
            EXPECT_EQ(filtered[kind]["max"], all[kind]["max"]);
            const json& before = all[kind]["combinations"];
            const json& after = filtered[kind]["combinations"];
            ASSERT_EQ(after.size(), before.size()) << "filters remove no race combination";
            for (std::size_t row = 0; row < before.size(); ++row) {
                // Starts as an empty array because a default json is null, which would not equal
                // the [] of a combination that lost all its demons.
                json expected = json::array();
                for (const json& demons : before[row]["demons"])
                    if (c.keeps(demons)) expected.push_back(demons);
                EXPECT_EQ(after[row]["demons"], expected) << kind << " row " << row;
                kept += expected.size();
            }
        }
        EXPECT_GT(kept, 0u) << "a case that keeps nothing shows little";
    }
}

TEST(Fuse, MakesTheDemonWhoseBoundsHoldTheTotal) {
    EXPECT_EQ(jsonOf({"fuse", "ヴィシュヌ", "ティング・カット", "--json"}),
              (json{{"materials", {"LV84ヴィシュヌ", "LV25ティング・カット"}}, {"total", 110}, {"race", "鬼神"}, {"result", "LV58トール"}}));
    EXPECT_EQ(jsonOf({"fuse", "ティング・カット", "ヴィシュヌ", "--json"})["materials"],
              (json{"LV25ティング・カット", "LV84ヴィシュヌ"}))
        << "materials in the order given";
    // 66 + 63 + 25 = 154, inside ソロネ's bounds of 144 to 161.
    EXPECT_EQ(jsonOf({"fuse", "ヘイムダル", "ヴァルキリー", "ティング・カット", "--json"})["result"], "LV57ソロネ");

    // There are two ways to make nothing: race and result are both null when the materials' races
    // make no race, and only the result is null when there is a race but no demon of it holds the
    // total.
    const json noRace = jsonOf({"fuse", "ヴィシュヌ", "バアル", "--json"});
    EXPECT_TRUE(noRace["race"].is_null());
    EXPECT_TRUE(noRace["result"].is_null());
    const json tooHigh = jsonOf({"fuse", "ヴィシュヌ", "ティターン", "--json"});
    EXPECT_EQ(tooHigh["race"], "鬼神");
    EXPECT_TRUE(tooHigh["result"].is_null());

    const CliRun text = runCli({"fuse", "ヴィシュヌ", "ティターン"});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("no demon of 鬼神"), std::string::npos) << text.out;
    EXPECT_NE(runCli({"fuse", "ヴィシュヌ", "バアル"}).out.find("no race"), std::string::npos);
}

TEST(Fuse, TheJsonTotalIsTheTextsAndTheCountedLevels) {
    const std::map<std::string, int> levelOf = levels();
    // Besides materials that make a demon, the cases cover both ways of making nothing and one
    // demon given twice, which must count twice.
    const Args cases[] = {
        {"ヴィシュヌ", "ティング・カット"},
        {"ヘイムダル", "ヴァルキリー", "ティング・カット"},
        {"ヴィシュヌ", "バアル"},
        {"ヴィシュヌ", "ティターン"},
        {"ゴースト", "ゴースト"},
    };
    for (const Args& materials : cases) {
        Args args{"fuse"};
        args.insert(args.end(), materials.begin(), materials.end());
        const std::string text = runCli(args).out;
        args.push_back("--json");
        const json answer = jsonOf(args);
        int counted = 0;
        // The first case adds 85 + 25 = 110, and the text must say the same; adding the numbers
        // shown in the labels would give 109.
        for (const json& label : answer["materials"]) counted += levelOf.at(label);
        EXPECT_EQ(answer["total"], counted) << text;
        EXPECT_NE(text.find("(level total " + std::to_string(counted) + ")"), std::string::npos) << text;
    }
}

TEST(Demons, TheWholeRosterOrOneRace) {
    const json all = jsonOf({"demons", "--json"});
    ASSERT_EQ(all.size(), 36u) << "every race with demons, 精霊 included";
    EXPECT_EQ(all[0]["race"], "魔神");
    EXPECT_EQ(all[0]["demons"][0], (json{{"label", "LV84ヴィシュヌ"}, {"name", "ヴィシュヌ"}, {"level", 85}}));
    EXPECT_EQ(all[35]["race"], "精霊");
    std::size_t demons = 0;
    for (const json& race : all) {
        demons += race["demons"].size();
        // The label is "LV", the level it shows, and the name.
        for (const json& demon : race["demons"]) {
            const std::string label = demon["label"], name = demon["name"];
            // Guards the subtraction below: sizes are unsigned, so a label shorter than its name
            // would wrap and make substr throw.
            ASSERT_GT(label.size(), name.size()) << label;
            EXPECT_EQ(label.substr(label.size() - name.size()), name);
            const std::string shown = label.substr(0, label.size() - name.size());
            // A size above 2 demands at least one character after LV, and the search from position
            // 2 demands that it is digits to the end: LV84 passes, LV alone does not.
            EXPECT_TRUE(shown.size() > 2 && shown.rfind("LV", 0) == 0 &&
                        shown.find_first_not_of("0123456789", 2) == std::string::npos) << label;
        }
    }
    EXPECT_EQ(demons, 199u);

    const json spirits = jsonOf({"demons", "精霊", "--json"});
    ASSERT_EQ(spirits.size(), 1u);
    EXPECT_EQ(spirits[0]["demons"].size(), 4u);
}

TEST(BadInput, UnknownOrAmbiguousNamesExitOneWithOneLineAndNoAnswer) {
    struct Case {
        Args args;
        std::vector<std::string> mentioned;  // in the one line on stderr
    };
    // An ambiguous name must list what it fits, and a near miss such as トオル must bring a
    // suggestion. The ESC byte is expected back escaped, as the four characters \x1b.
    const Case cases[] = {
        {{"recipes", "ジャック"}, {"'ジャック'", "LV9ジャックランタン", "LV8ジャックフロスト"}},
        {{"recipes", "トオル", "--json"}, {"'トオル'", "LV58トール"}},
        {{"recipes", "xyz"}, {"'xyz'"}},
        {{"recipes", "トール", "--with", "ゾンビア―"}, {"'ゾンビア―'"}},
        {{"fuse", "トール", "nobody"}, {"'nobody'"}},
        {{"demons", "天国"}, {"'天国'", "天使"}},
        {{"demons", "合体不能"}, {"'合体不能'", "fuse into nothing"}},
        {{"recipes", "\x1b[31m"}, {"'\\x1b[31m'"}},
        {{"recipes", ""}, {"the name is empty"}},
        {{"demons", ""}, {"the name is empty"}},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        SCOPED_TRACE(c.args[1]);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // Needed for the next check: on an empty string find gives npos and size() - 1 wraps to
        // the same value, so silence would pass as one line.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        for (const std::string& word : c.mentioned) EXPECT_NE(run.err.find(word), std::string::npos) << run.err;
    }
}

TEST(Usage, NotUtf8IsWrongUsage) {
    // A byte that UTF-8 never uses, a sequence cut short, an overlong form and an encoded
    // surrogate. The position in the message counts from 1 and includes the command.
    for (const std::string junk : {"\xff", "\xe3\x83", "\xc0\xaf", "\xed\xa0\x80"}) {
        const CliRun run = runCli({"recipes", junk});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("argument 2 is not valid UTF-8"), std::string::npos) << run.err;
    }
}

TEST(Usage, WrongUsageExitsTwoWithOneLineOnStderr) {
    // Both ends of the --max-level range are tried: 0 and 100 are refused, so accepted values lie
    // within 1 to 99. An option that belongs to another command, such as --two after fuse, is
    // refused like an unknown one.
    const Args cases[] = {
        {},
        {"cook"},
        {"recipes"},
        {"recipes", "トール", "ロキ"},
        {"recipes", "トール", "--four"},
        {"recipes", "トール", "-x"},
        {"recipes", "トール", "--max-level"},
        {"recipes", "トール", "--max-level", "0"},
        {"recipes", "トール", "--max-level", "100"},
        {"recipes", "トール", "--max-level", "-1"},
        {"recipes", "トール", "--max-level", "1.5"},
        {"recipes", "トール", "--max-level="},
        {"recipes", "トール", "--json=yes"},
        {"fuse", "トール", "ロキ", "ピクシー", "エルフ"},
        {"fuse", "トール", "ロキ", "--two"},
        {"demons", "鬼神", "魔神"},
        {"demons", "--with", "トール"},
        {"recipes", "トール", "--sort", "name"},
        {"recipes", "トール", "--limit", "0"},
        {"recipes", "トール", "--color=sometimes"},
        {"fuse", "トール", "--have", "ロキ"},
    };
    for (const Args& args : cases) {
        const CliRun run = runCli(args);
        SCOPED_TRACE(joined(json(args)));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // With position 0, rfind is a prefix test. An empty message fails here, so the newline
        // check below needs no guard of its own.
        EXPECT_EQ(run.err.rfind("ketrim-cli: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_NE(run.err.find("try 'ketrim-cli --help'"), std::string::npos) << run.err;
    }
}

TEST(Usage, HelpAndVersionOnStdout) {
    // Wherever they stand, even among wrong arguments.
    for (const Args& args : {Args{"--help"}, Args{"recipes", "--help"}, Args{"-h"}, Args{"recipes", "--four", "-h"},
                             Args{"\xff", "--help"}, Args{"cook", "--max-level", "0", "--help"}}) {
        const CliRun help = runCli(args);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out.rfind("usage: ketrim-cli", 0), 0u);
        EXPECT_EQ(help.err, "");
    }
    // By itself --two after fuse is wrong usage with status 2; --version has to be answered before
    // that counts.
    const CliRun version = runCli({"fuse", "--version", "--two"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("ketrim-cli ") + KETRIM_VERSION_TEXT + "\n");
    EXPECT_EQ(std::string(KETRIM_VERSION_TEXT), std::to_string(KETRIM_VERSION_MAJOR) + "." + std::to_string(KETRIM_VERSION_MINOR));

    // After "--" an option's text is a name.
    EXPECT_EQ(runCli({"recipes", "--", "--json"}).status, 1);
}

TEST(HumanOutput, GroupedUnderHeadingsWithAlignedColumns) {
    const CliRun run = runCli({"recipes", "ソロネ", "--three"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << "no colour unless asked";
    EXPECT_NE(run.out.find("3身合体: level total 144 to 161"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  幻魔＆妖魔＆地霊\n"), std::string::npos);
    // The level totals end in one column, whatever the labels' widths.
    std::istringstream lines(run.out);
    // Holds the distinct end columns of the demon rows, so a single entry means aligned. Display
    // width is measured because byte length does not give the columns of Japanese text.
    std::set<std::size_t> ends;
    std::size_t demonRows = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("    LV", 0) != 0) continue;
        ++demonRows;
        ends.insert(static_cast<std::size_t>(displayWidth(line)));
    }
    // The first race combination alone has 28 rows, so more than 28 shows that rows of different
    // combinations were compared.
    EXPECT_GT(demonRows, 28u);
    EXPECT_EQ(ends.size(), 1u);

    const CliRun coloured = runCli({"recipes", "ソロネ", "--three"}, true);
    EXPECT_NE(coloured.out.find("\x1b[1m"), std::string::npos);
}

// A row ends in its materials' level total, right-aligned in five columns:
// at the least total of any answer (one digit) and the greatest (three).
TEST(HumanOutput, ARowEndsInItsLevelTotalRightAligned) {
    std::vector<int> everyTotal;
    for (const auto& [target, three] : {std::pair{"クイックシルバー", false}, std::pair{"ベルゼブブ", true}}) {
        RecipeQuery query;
        query.target = findDemon(target).value;
        query.only = three ? &kThreeBody : &kTwoBody;
        // Collected by kind, race combination and demons in turn, which must be the order of the
        // printed rows, as the two are compared by index.
        std::vector<int> totals;
        for (const KindReport& kind : answerRecipes(query).kinds)
            for (const RaceCombination& combination : kind.combinations)
                for (const DemonCombination& materials : combination.demons) totals.push_back(levelTotal(materials.demons()));
        everyTotal.insert(everyTotal.end(), totals.begin(), totals.end());

        const CliRun run = runCli({"recipes", target, three ? "--three" : "--two"});
        std::istringstream lines(run.out);
        std::vector<std::string> ends;
        // The last five bytes are the last five columns as long as they are digits and spaces, one
        // byte each. min covers a line of just four spaces, where size - 5 would wrap and substr
        // throw.
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("    ", 0) == 0) ends.push_back(line.substr(line.size() - std::min<std::size_t>(line.size(), 5)));
        ASSERT_EQ(ends.size(), totals.size()) << target;
        for (std::size_t row = 0; row < totals.size(); ++row) {
            std::ostringstream field;
            // Streams align right by default: a total of 154 becomes two spaces and 154, a
            // one-digit total four spaces and the digit.
            field << std::setw(5) << totals[row];
            EXPECT_EQ(ends[row], field.str()) << target << ", row " << row;
        }
    }
    ASSERT_FALSE(everyTotal.empty());
    // These two bounds prove that the targets really reached both extremes of the column, one
    // digit and three; other targets could pass the row checks without doing so.
    EXPECT_LT(*std::min_element(everyTotal.begin(), everyTotal.end()), 10);
    EXPECT_GE(*std::max_element(everyTotal.begin(), everyTotal.end()), 100);
}

}  // namespace
