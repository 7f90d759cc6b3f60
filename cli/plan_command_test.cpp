/*
 * Runs the plan command as a user would, through runCli and jsonOf, and checks the status, the
 * text and the JSON. The party reaches it as operands, in files or on standard input, and the
 * tests hold that these add up to one party under one set of limits. Several tests get one answer
 * by two routes and compare them: the hint in text and in JSON, a row of --all and the single plan
 * for that demon. The expected names, levels and totals come from the real roster, so a change of
 * that data changes them too.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "data/roster.h"
#include "names/utf8.h"

namespace {

using nlohmann::json;
using Args = std::vector<std::string>;

// A file of the test's own, removed when the test ends.
class PartyFile {
public:
    // The counter is raised before use, so two files alive at once in a test have different paths.
    // The object must outlive the runs that read its path, since its end removes the file.
    explicit PartyFile(const std::string& text) : m_path(testOwnPath("party-" + std::to_string(++s_made))) {
        // The temporary stream closes at the end of the statement, so the whole text is written
        // before the constructor returns.
        std::ofstream(m_path) << text;
    }
    ~PartyFile() { std::remove(m_path.c_str()); }
    const std::string& path() const { return m_path; }

private:
    static inline int s_made = 0;
    std::string m_path;
};

// The party holds two キキーモラ, the second typed in hiragana, and the plan uses both: 32 + 14 = 46
// makes LV48バロール, then 14 + 48 = 62 makes LV35テング. バロール is not among "used", since it was made on
// the way and not brought. The whole object is compared, so an added field fails as well as a
// changed one; 4 is the default of --max-fusions.
TEST(Plan, JsonHoldsExactlyTheAskedFields) {
    const json answer = jsonOf({"plan", "テング", "タナトス", "キキーモラ", "ききーもら", "ピクシー", "--json", "--plans", "1"});
    EXPECT_EQ(answer, json::parse(R"({"target": "LV35テング", "level": null, "max_fusions": 4, "plans": [
        {"fusions": [{"materials": ["LV32タナトス", "LV14キキーモラ"], "result": "LV48バロール", "total": 46},
                     {"materials": ["LV14キキーモラ", "LV48バロール"], "result": "LV35テング", "total": 62}],
         "used": ["LV32タナトス", "LV14キキーモラ", "LV14キキーモラ"], "left": ["LV3ピクシー"]}], "hint": null})"));
}

// The hint is the same in text and JSON, for each reason there is.
TEST(Plan, NoPlanHintsAgreeInTextAndJson) {
    struct Case {
        Args args;
        // The whole hint object. Where no fusion makes the target, the other reasons stay null or
        // false, even for LV20サラマンダー under --level 10, which is above that limit.
        const char* hintJson;
        // The last paragraph as one line, without the space that its final newline turns into.
        const char* sentence;
    };
    const Args yuki = {"plan", "ユキジョロウ", "ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"};
    // Appends to a copy, so each case starts from the same request.
    auto with = [&](std::initializer_list<const char*> more) {
        Args args = yuki;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // The first four share a party that makes the target in 2 fusions without a level limit and in
    // 3 under level 48. With 48 and 2, lifting either limit is enough. With 30, more fusions
    // cannot help, as the target is level 34. With 30 and 1, both limits have to go, and the 2
    // counts fusions without the level limit. With 48 and 1, lifting the level limit alone would
    // still need 2 fusions, so only the 3 is offered.
    const Case cases[] = {
        {with({"--level", "48", "--max-fusions", "2"}),
         R"({"fusions_that_would": 3, "without_level": true, "only_both": false, "target_above_level": false, "made_by_no_fusion": false})",
         "No plan makes it within these limits; with at most 3 fusions there is one; without the level limit there is one."},
        {with({"--level", "30"}),
         R"({"fusions_that_would": null, "without_level": true, "only_both": false, "target_above_level": true, "made_by_no_fusion": false})",
         "No plan makes it within these limits; LV34ユキジョロウ itself is above level 30; without the level limit there is one."},
        {with({"--level", "30", "--max-fusions", "1"}),
         R"({"fusions_that_would": 2, "without_level": false, "only_both": true, "target_above_level": true, "made_by_no_fusion": false})",
         "No plan makes it within these limits; with at most 2 fusions and without the level limit there is one; LV34ユキジョロウ itself is "
         "above level 30."},
        {with({"--level", "48", "--max-fusions", "1"}),
         R"({"fusions_that_would": 3, "without_level": false, "only_both": false, "target_above_level": false, "made_by_no_fusion": false})",
         "No plan makes it within these limits; with at most 3 fusions there is one."},
        {{"plan", "ゴースト", "ピクシー", "スライム"},
         R"({"fusions_that_would": null, "without_level": false, "only_both": false, "target_above_level": false, "made_by_no_fusion": true})",
         "No fusion makes LV1ゴースト: only a party that holds it has it."},
        {{"plan", "サラマンダー", "ピクシー", "スライム", "--level", "10"},
         R"({"fusions_that_would": null, "without_level": false, "only_both": false, "target_above_level": false, "made_by_no_fusion": true})",
         "No fusion makes LV20サラマンダー: only a party that holds it has it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Args asJson = c.args;
        asJson.push_back("--json");
        const json answer = jsonOf(asJson);
        EXPECT_EQ(answer["plans"].size(), 0u);
        EXPECT_EQ(answer["hint"], json::parse(c.hintJson));
        // The text's last paragraph, its lines broken between clauses.
        const CliRun text = runCli(c.args);
        // The last blank line starts the paragraph. Where the text wraps depends on its width, so
        // line ends are turned into spaces before comparing.
        std::string paragraph = text.out.substr(text.out.rfind("\n\n") + 2);
        std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
        EXPECT_EQ(paragraph, std::string(c.sentence) + " ") << text.out;
    }
}

TEST(Plan, TheLevelAndTheLimitReachTheSearch) {
    const Args party = {"plan", "ユキジョロウ", "ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト", "--json"};
    const json free = jsonOf(party);
    ASSERT_FALSE(free["plans"].empty());
    // The best plan without a level limit takes 2 fusions; it must make a demon above level 48 on
    // the way, since under that limit the best one takes 3.
    EXPECT_EQ(free["plans"][0]["fusions"].size(), 2u);

    Args capped = party;
    // The leading zero is part of the test: the text 048 must be read as the decimal number 48.
    capped.insert(capped.end(), {"--level", "048"});
    const json atLevel = jsonOf(capped);
    EXPECT_EQ(atLevel["level"], 48);
    ASSERT_FALSE(atLevel["plans"].empty());
    EXPECT_EQ(atLevel["plans"][0]["fusions"].size(), 3u);

    // The level limit is still in force from above, so 2 fusions are one too few and the plans
    // must be an empty array, not null.
    capped.insert(capped.end(), {"--max-fusions", "2"});
    EXPECT_EQ(jsonOf(capped)["plans"], json::array());
    // --json stands in the middle, before the options added later, so it is searched for and not
    // taken from the end.
    capped.erase(std::find(capped.begin(), capped.end(), "--json"));
    const CliRun noPlan = runCli(capped);
    EXPECT_EQ(noPlan.status, 0);
    EXPECT_NE(noPlan.out.find("No plan"), std::string::npos) << noPlan.out;
    EXPECT_NE(noPlan.out.find("with at most 3 fusions there is one"), std::string::npos) << noPlan.out;
    EXPECT_NE(noPlan.out.find("without the level limit"), std::string::npos) << noPlan.out;
}

TEST(Plan, TextNumbersTheFusionsWithTheirTotalsAndRanges) {
    // ヴィシュヌ is labelled LV84 but counts as 85 in a fusion, the number in brackets. The total is
    // therefore 85 + 25 = 110, the lowest in the range 110 to 111 that gives トール.
    const CliRun run = runCli({"plan", "トール", "ヴィシュヌ", "ティング・カット", "ピクシー"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("1. LV84ヴィシュヌ (85) + LV25ティング・カット → LV58トール"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("level total 110; 110 to 111"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("leaves: LV3ピクシー"), std::string::npos) << run.out;

    // A target that the party already holds is answered with a plan of no fusions.
    const CliRun held = runCli({"plan", "トール", "トール"});
    EXPECT_NE(held.out.find("no fusion"), std::string::npos) << held.out;
    const CliRun tooHigh = runCli({"plan", "トール", "ピクシー", "ゴースト", "--level", "40"});
    EXPECT_NE(tooHigh.out.find("LV58トール itself is above level 40"), std::string::npos) << tooHigh.out;
}

TEST(Plan, TextLinesFitEightyColumnsInBothLanguages) {
    const Args party = {"ヴィシュヌ", "ティング・カット", "オーディン", "トラルテクトリ", "ピクシー", "ジャックランタン", "ジャックフロスト",
                        "エルフ", "ドモヴォーイ", "ローレライ", "ヴィヴィアン", "トロール", "ドッペルゲンガー", "タンガタ・マヌ"};
    for (const char* target : {"トール", "ユキジョロウ", "ヘイムダル", "サンダルフォン"})
        for (const Language language : {Language::English, Language::Japanese}) {
            Args args = {"plan", target};
            args.insert(args.end(), party.begin(), party.end());
            const CliRun run = runCli(args, false, "", language);
            // Checked before the widths, because an output with no lines would pass them.
            ASSERT_EQ(run.status, 0) << run.err;
            std::istringstream lines(run.out);
            for (std::string line; std::getline(lines, line);) EXPECT_LE(displayWidth(line), 80) << line;
        }
}

TEST(Plan, PartyFilesAddNamesAndSayWhichLineIsBad) {
    // One file with a comment, an empty line, a CRLF line end and a name in hiragana cut short:
    // てぃんぐ is enough to find ティング・カット.
    const PartyFile file("# my demons\n\nヴィシュヌ\r\nてぃんぐ\n");
    const json fromFile = jsonOf({"plan", "トール", "--party", file.path(), "--json"});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(fromFile["plans"][0]["used"], (json{"LV84ヴィシュヌ", "LV25ティング・カット"}));

    // The party is the operand and the name from standard input together; neither alone makes トール
    // here. The value is attached with an equals sign, the other way to write it.
    const json fromInput = jsonOf({"plan", "トール", "ヴィシュヌ", "--party=-", "--json"}, "ティング・カット\n");
    EXPECT_EQ(fromInput["plans"][0]["used"], (json{"LV84ヴィシュヌ", "LV25ティング・カット"}));

    const PartyFile bad("ヴィシュヌ\n\nだれ\n");
    const CliRun badName = runCli({"plan", "トール", "--party", bad.path()});
    EXPECT_EQ(badName.status, 1);
    EXPECT_EQ(badName.out, "");
    EXPECT_NE(badName.err.find("line 3"), std::string::npos) << badName.err;

    // The message carries the system's own reason, so a wrong path can be told from other
    // failures.
    const CliRun missing = runCli({"plan", "トール", "--party", file.path() + "-gone"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read the party file"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find(": No such file or directory"), std::string::npos) << missing.err;
    // A directory can be named like a file but not read as one. --have-file is used here, so its
    // errors are held to the same form as those of --party.
    const CliRun folder = runCli({"recipes", "トール", "--have-file", testing::TempDir()});
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find(": Is a directory"), std::string::npos) << folder.err;

    const CliRun notText = runCli({"plan", "トール", "--party", "-"}, false, "ヴィシュヌ\n\xff\n");
    EXPECT_EQ(notText.status, 1);
    EXPECT_NE(notText.err.find("line 2"), std::string::npos) << notText.err;
}

TEST(Plan, PartyAndHaveFilesReadWhatNotepadWritesAndStopAtTheirLimits) {
    // A byte order mark, CRLF, lines of spaces, names padded with spaces.
    const PartyFile notepad("\xEF\xBB\xBFヴィシュヌ\r\n   \r\n  ティング・カット \r\n# done\r\n");
    // The byte order mark must not become part of the first name, nor a carriage return or padding
    // part of the others; a line of spaces counts as empty.
    EXPECT_EQ(jsonOf({"plan", "トール", "--party", notepad.path(), "--json"})["plans"][0]["used"],
              (json{"LV84ヴィシュヌ", "LV25ティング・カット"}));
    // Compared with the same names typed after --have: the whole answer must be equal, not just
    // the demons found.
    EXPECT_EQ(jsonOf({"recipes", "トール", "--two", "--have-file", notepad.path(), "--json"}),
              jsonOf({"recipes", "トール", "--two", "--have", "ヴィシュヌ", "ティング・カット", "--json"}));
    // Both --have and --have-file: the demons of both.
    const PartyFile one("ティング・カット\n");
    EXPECT_EQ(jsonOf({"recipes", "トール", "--two", "--have", "ヴィシュヌ", "--have-file", one.path(), "--json"}),
              jsonOf({"recipes", "トール", "--two", "--have", "ヴィシュヌ", "ティング・カット", "--json"}));

    // An endless input or a line no name is that long stops with a message.
    const CliRun endless = runCli({"plan", "トール", "--party", "-"}, false, std::string((1 << 20) + 1, 'a'));
    EXPECT_EQ(endless.status, 1);
    EXPECT_NE(endless.err.find("longer than a party can be"), std::string::npos) << endless.err;
    const CliRun longLine = runCli({"plan", "トール", "--party", "-"}, false, "ヴィシュヌ\n" + std::string(300, 'a') + "\n");
    EXPECT_EQ(longLine.status, 1);
    EXPECT_NE(longLine.err.find("line 2 is longer than a name can be"), std::string::npos) << longLine.err;
    // 256 bytes is the longest line accepted; being all spaces, it is then skipped like an empty
    // one.
    const CliRun atTheLimit = runCli({"plan", "トール", "ヴィシュヌ", "--party", "-"}, false, "ティング・カット\n" + std::string(256, ' ') + "\n");
    EXPECT_EQ(atTheLimit.status, 0) << atTheLimit.err;
}

// Each limit of a party's input at its greatest accepted value and one beyond.
TEST(Plan, PartyInputAtItsLimitsAndOneBeyond) {
    // A file of exactly the greatest size: two names, then comment lines of
    // the greatest length, the last cut to fit.
    std::string full = "ヴィシュヌ\nティング・カット\n";
    // 256 bytes and a newline: the newline does not count towards a line's length, so each of
    // these lines is at the limit.
    const std::string comment = "#" + std::string(255, 'x') + "\n";
    while (full.size() + comment.size() <= (1 << 20)) full += comment;
    // The two names take 41 bytes and 4079 comment lines of 257 bytes follow, which leaves 232: a
    // # and 231 letters, without a final newline.
    full += "#" + std::string((1 << 20) - full.size() - 1, 'x');
    ASSERT_EQ(full.size(), 1u << 20);
    const CliRun whole = runCli({"plan", "トール", "--party", "-", "--json"}, false, full);
    EXPECT_EQ(whole.status, 0) << whole.err;
    const CliRun beyond = runCli({"plan", "トール", "--party", "-"}, false, full + "x");
    EXPECT_EQ(beyond.status, 1);
    EXPECT_NE(beyond.err.find("longer than a party can be"), std::string::npos) << beyond.err;

    const std::string name = "ヴィシュヌ";
    // The name is 15 bytes, so 241 spaces make a line of 256 and 242 make one of 257. Padding
    // counts towards the limit although it is not part of the name.
    const CliRun longest = runCli({"plan", "トール", "--party", "-"}, false, name + std::string(256 - name.size(), ' ') + "\n");
    EXPECT_EQ(longest.status, 0) << longest.err;
    const CliRun longer = runCli({"plan", "トール", "--party", "-"}, false, name + std::string(257 - name.size(), ' ') + "\n");
    EXPECT_EQ(longer.status, 1);

    // The most demons a party holds, however many files give them; names
    // not typed exactly (hiragana, prefixes) read as fast as any.
    std::string many;
    // Both spellings are four kana, 12 bytes, so each line is 13 bytes and half of the 13000 falls
    // exactly between two lines. With spellings of unequal length the split below could cut a name
    // in two.
    for (int k = 0; k < 1000; ++k) many += k % 2 == 0 ? "てぃんぐ\n" : "ヴィシュ\n";
    const PartyFile first(many.substr(0, many.size() / 2));
    const PartyFile second(many.substr(many.size() / 2));
    const CliRun most = runCli({"plan", "トール", "--party", first.path(), "--party", second.path(), "--plans", "1", "--json"});
    EXPECT_EQ(most.status, 0) << most.err;
    // The operand counts with the 500 names of each file, which makes 1001.
    const CliRun oneMore = runCli({"plan", "トール", "ピクシー", "--party", first.path(), "--party", second.path()});
    EXPECT_EQ(oneMore.status, 1);
    EXPECT_NE(oneMore.err.find("a party holds at most 1000 demons"), std::string::npos) << oneMore.err;
}

// A party file that names no one is no party; a name may carry a comment.
TEST(Plan, APartyFileOfCommentsIsNoParty) {
    // No input at all, empty lines, and comments, one of them indented. The status is 2 and not 1:
    // nothing in the input is wrong, but the request has no party. --all has to say so too,
    // although it takes no target.
    for (const std::string text : {"", "\n\n", "# mine\n   # more\n"})
        for (const Args& args : {Args{"plan", "トール", "--party", "-"}, Args{"plan", "--all", "--party", "-"}}) {
            const CliRun run = runCli(args, false, text);
            SCOPED_TRACE(::testing::PrintToString(args) + " reading " + ::testing::PrintToString(text));
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find("no party"), std::string::npos) << run.err;
        }
    // A comment may follow the name with a space before the # or directly.
    EXPECT_EQ(jsonOf({"plan", "トール", "--party", "-", "--json"}, "ヴィシュヌ # the one I fused\nティング・カット#\n")["plans"][0]["used"],
              (json{"LV84ヴィシュヌ", "LV25ティング・カット"}));
}

// Why there is no plan, wrapped within 80 columns in both languages, over
// seeded random requests.
TEST(Plan, NoPlanLinesFitEightyColumns) {
    // A fixed seed, and plain remainders in place of the standard distributions, whose results may
    // differ between libraries: the same 300 requests are asked wherever the roster is the same.
    std::mt19937 random(20261224);
    const std::vector<DemonId>& demons = allDemons();
    int withoutPlan = 0;
    for (int question = 0; question < 300; ++question) {
        Args args = {"plan", labelOf(demons[random() % demons.size()])};
        // A party of 2 to 8 demons; one may be drawn twice, which gives two of it.
        for (std::size_t k = 0, size = 2 + random() % 7; k < size; ++k) args.push_back(labelOf(demons[random() % demons.size()]));
        // Over the whole accepted ranges, 1 to 99 and 1 to 6. Values in braces are evaluated from
        // left to right, so the level is drawn before the number of fusions.
        args.insert(args.end(), {"--level", std::to_string(1 + random() % 99), "--max-fusions", std::to_string(1 + random() % 6)});
        for (const Language language : {Language::English, Language::Japanese}) {
            const CliRun run = runCli(args, false, "", language);
            ASSERT_EQ(run.status, 0) << run.err;
            // A heading for a first plan, in either language, means that there is no reason to
            // measure.
            if (run.out.find("Plan 1") != std::string::npos || run.out.find("手順 1") != std::string::npos) continue;
            // Counted for one language only, as both runs answer the same request.
            withoutPlan += language == Language::English ? 1 : 0;
            std::istringstream lines(run.out);
            for (std::string line; std::getline(lines, line);) EXPECT_LE(displayWidth(line), 80) << line;
        }
    }
    // Keeps the test from passing on nothing: more than a third of the requests must have come out
    // without a plan.
    EXPECT_GT(withoutPlan, 100);
}

TEST(Plan, KeepLeavesTheNamedPartyDemonsAlone) {
    // トール can be made from ヴィシュヌ with ティング・カット, or from オーディン with トラルテクトリ. Keeping ヴィシュヌ rules
    // out the first pair, and both of its demons are then left over.
    const json kept = jsonOf({"plan", "トール", "ヴィシュヌ", "ティング・カット", "オーディン", "トラルテクトリ", "--keep", "ヴィシュヌ", "--json"});
    EXPECT_EQ(kept["plans"][0]["used"], (json{"LV65オーディン", "LV46トラルテクトリ"}));
    EXPECT_EQ(kept["plans"][0]["left"], (json{"LV84ヴィシュヌ", "LV25ティング・カット"}));
    // With the other pair gone there is nothing else to make it from, so the result is no plan and
    // not an error.
    const json none = jsonOf({"plan", "トール", "ヴィシュヌ", "ティング・カット", "--keep", "ヴィシュヌ", "--json"});
    EXPECT_TRUE(none["plans"].empty());
    // Kept as often as named, and only what the party has.
    EXPECT_EQ(jsonOf({"plan", "トール", "ヴィシュヌ", "ヴィシュヌ", "ティング・カット", "--keep", "ヴィシュヌ", "--json"})["plans"].size(), 1u);
    // Asking to keep more than the party has is an error with status 1, not a limit quietly
    // lowered to what is there; the message gives both counts.
    const CliRun twice = runCli({"plan", "トール", "ヴィシュヌ", "ティング・カット", "--keep", "ヴィシュヌ", "ヴィシュヌ"});
    EXPECT_EQ(twice.status, 1);
    EXPECT_NE(twice.err.find("LV84ヴィシュヌ (85) is to be kept 2 times, but the party has 1"), std::string::npos) << twice.err;
    const CliRun absent = runCli({"plan", "トール", "ヴィシュヌ", "--keep", "ゴースト"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_NE(absent.err.find("LV1ゴースト is not in the party to keep"), std::string::npos) << absent.err;
    // A kept target is had without a fusion, which uses nothing up.
    const json held = jsonOf({"plan", "トール", "トール", "--keep", "トール", "--json"});
    // --keep forbids using a demon as material, and a plan of no fusions uses none.
    ASSERT_EQ(held["plans"].size(), 1u);
    EXPECT_TRUE(held["plans"][0]["fusions"].empty());
    // --keep without a name is wrong usage, status 2, while a name that the party lacks gives 1.
    EXPECT_EQ(runCli({"plan", "トール", "ヴィシュヌ", "--keep"}).status, 2);
}

TEST(Plan, AllIsEveryDemonsFirstPlanTheStrongestFirst) {
    const Args party = {"ルーグ", "ナハトコボルト", "ハーピー", "ヤカー", "ヘルハウンド", "ゴースト"};
    Args args = {"plan", "--all"};
    args.insert(args.end(), party.begin(), party.end());
    args.insert(args.end(), {"--level", "48", "--max-fusions", "2", "--json"});
    const json all = jsonOf(args);
    EXPECT_EQ(all["level"], 48);
    EXPECT_EQ(all["max_fusions"], 2);
    // Makes sure that the loop below has rows to compare.
    ASSERT_GT(all["makes"].size(), 5u);
    // The roster has 199 demons and the party six different ones; each of the other 193 is either
    // made or counted as beyond reach.
    EXPECT_EQ(static_cast<int>(all["makes"].size()) + all["beyond_reach"].get<int>(), 199 - 6);
    for (const json& row : all["makes"]) {
        Args one = {"plan", row["demon"].get<std::string>()};
        one.insert(one.end(), party.begin(), party.end());
        // The limits must be the same as those given to --all, or the two plans could rightly
        // differ.
        one.insert(one.end(), {"--level", "48", "--max-fusions", "2", "--plans", "1", "--json"});
        const json first = jsonOf(one)["plans"][0];
        EXPECT_EQ(row["plan"], first) << row["demon"];
        EXPECT_EQ(row["fusions"], first["fusions"].size());
        EXPECT_EQ(row["used"], first["used"].size());
    }
    const CliRun text = runCli({"plan", "--all", "ルーグ", "ナハトコボルト"});
    EXPECT_EQ(text.status, 0) << text.err;
    // rfind from position 0 can match only at the start, so this holds that the output begins with
    // the sentence.
    EXPECT_EQ(text.out.rfind("What a party of 2 makes, at most 4 fusions\n", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("LV35テング  妖魔, level 35\n  1 fusion, 2 party demons, highest level made 35\n"), std::string::npos) << text.out;
    // 199 less the party's 2 and the one demon made, テング, leaves 196.
    EXPECT_NE(text.out.find("\n196 more demons beyond reach\n"), std::string::npos) << text.out;
    // A single demon has nothing to fuse with, so all of 199 - 1 = 198 others are beyond reach.
    const CliRun nothing = runCli({"plan", "--all", "ゴースト"});
    EXPECT_NE(nothing.out.find("\nNo demon is made within these limits: all 198 beyond reach\n"), std::string::npos) << nothing.out;
    EXPECT_EQ(runCli({"plan", "--all"}).status, 2);
}

TEST(Plan, WrongUsageExitsTwo) {
    // Numbers just outside their range, options given to a command they do not go with, a target
    // without a party, and options whose value is absent. In the last kind another option follows
    // directly: --json after --party must not be taken for a file's name, nor --two for a demon's.
    const Args cases[] = {
        {"plan"},
        {"plan", "トール", "--level", "0"},
        {"plan", "トール", "--level", "100"},
        {"plan", "トール", "--max-fusions", "0"},
        {"plan", "トール", "--max-fusions", "7"},
        {"plan", "トール", "--plans", "21"},
        {"plan", "トール", "--plans"},
        {"plan", "トール", "--max-level", "50"},
        {"recipes", "トール", "--level", "50"},
        {"fuse", "トール", "ロキ", "--party", "-"},
        {"plan", "トール"},
        {"plan", "トール", "--party", "--json"},
        {"recipes", "トール", "--have", "--two"},
        {"recipes", "トール", "--with", "--two"},
        {"recipes", "トール", "--without", "--json"},
    };
    for (const Args& args : cases) {
        const CliRun run = runCli(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(run.status, 2);
        // Nothing may reach standard output, where a script would take it for an answer; the
        // message goes to standard error.
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.err.empty());
    }
    // These requests are well formed, so the status is 1: とーるX fits no demon, and ジャック begins both
    // ジャックランタン and ジャックフロスト.
    EXPECT_EQ(runCli({"plan", "とーるX", "ピクシー"}).status, 1);
    EXPECT_EQ(runCli({"plan", "トール", "ジャック"}).status, 1) << "fits several";
}

}  // namespace
