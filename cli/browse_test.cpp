// What a player browses: the race chart, the roster filtered, and what one
// more demon would make; each answer against a plain look at the tables.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/forward_fusion.h"
#include "analysis/plain_tree_search.h"
#include "cli/cli_run.h"
#include "names/demon_names.h"
#include "names/utf8.h"
#include "report/lacking_plans.h"

namespace {

using nlohmann::json;
using Args = std::vector<std::string>;

void expectWithinEightyColumns(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(displayWidth(line), 80) << line;
}

// Each cell of the chart's JSON against fuse() of a demon of each race,
// drawn from a seeded sample; one race's row is its row of the whole chart.
TEST(Chart, EveryCellIsWhatTwoDemonsOfItsRacesFuseInto) {
    const json chart = jsonOf({"chart", "--json"});
    ASSERT_EQ(chart.size(), static_cast<std::size_t>(kRaceEnd));
    std::mt19937 draw(7);
    for (RaceId race = 0; race < kRaceEnd; ++race) {
        const json& row = chart[static_cast<std::size_t>(race)];
        EXPECT_EQ(row["race"], RaceNames[race]);
        EXPECT_EQ(row["partners"].size(), static_cast<std::size_t>(kRaceEnd - 1));
        for (const json& cell : row["partners"]) {
            const Match<RaceId> partner = findRace(cell["race"].get<std::string>());
            ASSERT_TRUE(partner.found);
            const std::vector<DemonId> ours = demonsOf(race), theirs = demonsOf(partner.value);
            const std::vector<DemonId> pair{ours[draw() % ours.size()], theirs[draw() % theirs.size()]};
            const FusionOutcome outcome = fuse(kDefaultRoster, pair);
            EXPECT_EQ(cell["result"], outcome.race ? json(RaceNames[*outcome.race]) : json()) << row["race"] << cell["race"];
        }
    }
    for (const std::string race : {"魔神", "きしん", "精霊"}) EXPECT_EQ(jsonOf({"chart", race, "--json"}), chart[findRace(race).value]) << race;
}

TEST(Chart, TextFitsEightyColumnsAndNamesEveryPairThatMakesARace) {
    const CliRun whole = runCli({"chart"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    expectWithinEightyColumns(whole.out);
    for (const Language language : {Language::English, Language::Japanese}) {
        const CliRun row = runCli({"chart", "鬼神"}, false, "", language);
        ASSERT_EQ(row.status, 0);
        expectWithinEightyColumns(row.out);
        // A heading and a line for each partner, those that make nothing too.
        EXPECT_EQ(std::count(row.out.begin(), row.out.end(), '\n'), kRaceEnd);
    }
    std::size_t pairs = 0;
    for (RaceId race = 0; race < kRaceEnd; ++race)
        for (const RacePairing& cell : chartRowOf(race))
            if (cell.result) {
                ++pairs;
                const std::string item = std::string(RaceNames[cell.partner]) + "→" + RaceNames[*cell.result];
                EXPECT_NE(whole.out.find(item), std::string::npos) << item;
            }
    std::size_t arrows = 0;
    for (std::size_t at = whole.out.find("→"); at != std::string::npos; at = whole.out.find("→", at + 1)) ++arrows;
    EXPECT_EQ(arrows, pairs);
    EXPECT_EQ(runCli({"chart", "鬼神", "魔神"}).status, 2);
    EXPECT_EQ(runCli({"chart", "ゾゾ"}).status, 1);
    EXPECT_EQ(runCli({"chart", "合体不能"}).status, 1);
}

// The list's filters against a plain filter of the roster. Katakana names
// typed as they stand start the name or label as bytes do.
TEST(DemonList, FiltersKeepWhatAPlainFilterOfTheRosterKeeps) {
    struct Case {
        Args filters;
        std::string race;
        int from, to;
        std::string name;
    };
    const Case cases[] = {
        {{}, "", 1, 99, ""},
        {{"鬼神"}, "鬼神", 1, 99, ""},
        {{"--from-level", "40", "--to-level", "60"}, "", 40, 60, ""},
        {{"--from-level", "1", "--to-level", "1"}, "", 1, 1, ""},
        {{"--from-level", "99"}, "", 99, 99, ""},
        {{"--to-level", "20", "妖精"}, "妖精", 1, 20, ""},
        {{"--from-level", "60", "--to-level", "50"}, "", 60, 50, ""},
        {{"--name", "ジャック"}, "", 1, 99, "ジャック"},
        {{"--name", "LV5"}, "", 1, 99, "LV5"},
        {{"--name", "ア", "--to-level", "30"}, "", 1, 30, "ア"},
        {{"--name", "ア", "魔神"}, "魔神", 1, 99, "ア"},
    };
    for (const Case& c : cases) {
        Args args{"demons", "--json"};
        args.insert(args.end(), c.filters.begin(), c.filters.end());
        std::vector<std::string> listed;
        for (const json& group : jsonOf(args)) {
            EXPECT_FALSE(group["demons"].empty()) << "a race with none is left out";
            for (const json& demon : group["demons"]) listed.push_back(demon["label"]);
        }
        std::vector<std::string> plain;
        for (const DemonId demon : allDemons())
            if ((c.race.empty() || RaceNames[demon.race] == c.race) && levelOf(demon) >= c.from && levelOf(demon) <= c.to &&
                (std::string_view(nameOf(demon)).starts_with(c.name) || std::string_view(labelOf(demon)).starts_with(c.name)))
                plain.emplace_back(labelOf(demon));
        EXPECT_EQ(listed, plain) << ::testing::PrintToString(c.filters);
    }
    // Typed as the command line reads names: the same as the katakana.
    const std::pair<std::string, std::string> typings[] = {{"じゃっく", "ジャック"}, {"ｼﾞｬｯｸ", "ジャック"}, {"じゃ", "ジャ"}, {"ｌｖ５", "LV5"}};
    for (const auto& [typed, katakana] : typings)
        EXPECT_EQ(jsonOf({"demons", "--name", typed, "--json"}), jsonOf({"demons", "--name", katakana, "--json"})) << typed;
    EXPECT_EQ(runCli({"demons", "--name", "ゾゾゾ"}).out, "no demon fits\n");
    EXPECT_EQ(jsonOf({"demons", "--name", "ゾゾゾ", "--json"}), json::array());
}

// Every number option at its least and greatest value and one beyond.
TEST(DemonList, NumberOptionsTakeTheirWholeRangeAndNoMore) {
    struct Case {
        Args args;
        int status;
    };
    const Case cases[] = {
        {{"demons", "--from-level", "1"}, 0},   {{"demons", "--from-level", "99"}, 0}, {{"demons", "--from-level", "0"}, 2},
        {{"demons", "--from-level", "100"}, 2}, {{"demons", "--to-level", "1"}, 0},    {{"demons", "--to-level", "99"}, 0},
        {{"demons", "--to-level", "0"}, 2},     {{"demons", "--to-level", "100"}, 2},
        {{"recipes", "トール", "--have", "ヴィシュヌ", "--missing", "1"}, 0},
        {{"recipes", "トール", "--have", "ヴィシュヌ", "--missing", "2"}, 0},
        {{"recipes", "トール", "--have", "ヴィシュヌ", "--missing", "0"}, 2},
        {{"recipes", "トール", "--have", "ヴィシュヌ", "--missing", "3"}, 2},
        {{"recipes", "トール", "--missing", "1"}, 2},
        {{"fuse", "トール", "--from-level", "1"}, 2},
        {{"demons", "--missing", "1"}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(runCli(c.args).status, c.status) << ::testing::PrintToString(c.args);
}

// The rows a party lacks exactly N demons for, against a plain filter of
// every recipe: each material taken from the party at most as often as it
// is there, the rest named as missing.
TEST(OneMoreDemon, RowsLackExactlyTheNamedMaterialsAgainstAPlainFilterOfEveryRecipe) {
    struct Case {
        std::string target;
        Args party;
        std::size_t missing;
    };
    const Case cases[] = {
        {"トール", {"ヴィシュヌ"}, 1},
        {"トール", {"ヴィシュヌ", "ティング・カット", "オーディン"}, 1},
        {"トール", {"トラルテクトリ", "トラルテクトリ"}, 1},
        {"ソロネ", {"ピクシー", "ピクシー", "エンジェル"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Args asked{"recipes", c.target, "--json", "--missing", std::to_string(c.missing), "--have"};
        asked.insert(asked.end(), c.party.begin(), c.party.end());
        const json shortOf = jsonOf(asked);
        const json whole = jsonOf({"recipes", c.target, "--json"});
        std::vector<std::string> partyLabels;
        for (const std::string& name : c.party) partyLabels.push_back(labelOf(findDemon(name).value));
        std::size_t rows = 0;
        for (const char* kind : {"two", "three"}) {
            std::vector<json> expected;
            for (const json& combination : whole[kind]["combinations"])
                for (const json& demons : combination["demons"]) {
                    std::vector<std::string> left = partyLabels;
                    json lacked = json::array();
                    for (const json& label : demons) {
                        const auto found = std::find(left.begin(), left.end(), label.get<std::string>());
                        if (found == left.end()) lacked.push_back(label);
                        else left.erase(found);
                    }
                    if (lacked.size() == c.missing) expected.push_back({demons, lacked});
                }
            std::vector<json> got;
            for (const json& combination : shortOf[kind]["combinations"]) {
                ASSERT_EQ(combination["demons"].size(), combination["missing"].size());
                for (std::size_t k = 0; k < combination["demons"].size(); ++k)
                    got.push_back({combination["demons"][k], combination["missing"][k]});
            }
            EXPECT_EQ(got, expected) << kind;
            rows += got.size();
        }
        EXPECT_GT(rows, 0u);
        // The text names what each row lacks, a row a line.
        Args text(asked);
        text.erase(std::find(text.begin(), text.end(), "--json"));
        const CliRun run = runCli(text);
        ASSERT_EQ(run.status, 0);
        std::size_t named = 0;
        for (std::size_t at = run.out.find("  missing: LV"); at != std::string::npos; at = run.out.find("  missing: LV", at + 1)) ++named;
        EXPECT_EQ(named, rows);
    }
    // Without --missing, no row says what it lacks.
    EXPECT_FALSE(jsonOf({"recipes", "トール", "--json", "--have", "ヴィシュヌ"})["two"]["combinations"][0].contains("missing"));
}

// Each lacked material's fewest fusions against every tree the party makes
// with the row's other materials kept out of reach, within a plan's default
// fusions: null exactly where no tree makes it.
TEST(OneMoreDemon, EachLackedMaterialsFusionsAreTheFewestOfEveryTreeThatKeepsTheRow) {
    struct Case {
        std::string target;
        Args party;
        std::size_t missing;
    };
    std::vector<Case> cases = {
        {"ユキジョロウ", {"ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"}, 1},
        {"ソロネ", {"ピクシー", "ピクシー", "エンジェル", "ハーピー", "ゴースト", "ヤカー"}, 2},
        {"トール", {"ヴィシュヌ", "ティング・カット", "オーディン", "トラルテクトリ", "ヤクシャ", "バルバトス"}, 1},
    };
    // And seeded ones: a recipe's materials but one, beside demons drawn from the roster.
    std::vector<std::string> roster;
    for (const json& race : jsonOf({"demons", "--json"}))
        for (const json& demon : race["demons"]) roster.push_back(demon["label"]);
    std::mt19937 draw(11);
    auto any = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(draw); };
    while (cases.size() < 40) {
        const std::string target = roster[any(roster.size())];
        const json whole = jsonOf({"recipes", target, "--json", "--three"});
        std::vector<json> rows;
        for (const json& combination : whole["three"]["combinations"])
            for (const json& demons : combination["demons"]) rows.push_back(demons);
        if (rows.empty()) continue;
        const json& row = rows[any(rows.size())];
        Args party{row[0], row[1]};
        while (party.size() < 6) party.push_back(roster[any(roster.size())]);
        cases.push_back({target, party, 1});
    }
    std::size_t made = 0;
    std::size_t unmade = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Args asked{"recipes", c.target, "--json", "--missing", std::to_string(c.missing), "--have"};
        asked.insert(asked.end(), c.party.begin(), c.party.end());
        const json shortOf = jsonOf(asked);
        PlanRequest request;
        for (const std::string& name : c.party) request.party.push_back(findDemon(name).value);
        // A count beyond the bounds is taken as the bound.
        LackingPlans fewestLooked(request, 0);
        LackingPlans mostLookedThrough(request, kMostPlans + 1);
        for (const char* kind : {"two", "three"})
            for (const json& combination : shortOf[kind]["combinations"])
                for (std::size_t k = 0; k < combination["demons"].size(); ++k) {
                    const json& lacked = combination["missing"][k];
                    const json& fusions = combination["missing_fusions"][k];
                    ASSERT_EQ(fusions.size(), lacked.size());
                    // The row's materials at hand: all but one of each lacked.
                    std::vector<DemonId> atHand;
                    for (const json& label : combination["demons"][k]) atHand.push_back(findDemon(label.get<std::string>()).value);
                    for (const json& label : lacked) atHand.erase(std::find(atHand.begin(), atHand.end(), findDemon(label.get<std::string>()).value));
                    PlanRequest kept = request;
                    kept.keep = atHand;
                    const std::map<DemonId, int> fewest = PlainTreeSearch(kept).fewestFusions();
                    // The same answered straight, looking through the fewest
                    // and the most of a demon's best plans the answer may.
                    std::vector<DemonId> materials = atHand;
                    for (const json& label : lacked) materials.push_back(findDemon(label.get<std::string>()).value);
                    const std::vector<LackedMaterial> leastLooked = fewestLooked.of(materials);
                    const std::vector<LackedMaterial> mostLooked = mostLookedThrough.of(materials);
                    ASSERT_EQ(leastLooked.size(), lacked.size());
                    ASSERT_EQ(mostLooked.size(), lacked.size());
                    for (std::size_t m = 0; m < lacked.size(); ++m) {
                        const auto found = fewest.find(findDemon(lacked[m].get<std::string>()).value);
                        const std::optional<int> expected =
                            found == fewest.end() ? std::nullopt : std::optional<int>(found->second);
                        if (expected) {
                            EXPECT_EQ(fusions[m], *expected) << combination["demons"][k];
                            ++made;
                        } else {
                            EXPECT_TRUE(fusions[m].is_null()) << combination["demons"][k];
                            ++unmade;
                        }
                        EXPECT_EQ(leastLooked[m].fusions, expected) << combination["demons"][k];
                        EXPECT_EQ(mostLooked[m].fusions, expected) << combination["demons"][k];
                    }
                }
    }
    // Both kinds of answer are tried.
    EXPECT_GT(made, 0u);
    EXPECT_GT(unmade, 0u);
}

}  // namespace
