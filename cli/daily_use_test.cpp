// What a player meets using ketrim-cli every day: messages that quote what
// was typed safely, options that order and cut the answer, what one demon
// makes, colour and language from the surroundings, and completion.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/forward_fusion.h"
#include "cli/cli_run.h"
#include "names/demon_names.h"
#include "report/echoed.h"

namespace {

using nlohmann::json;
using Args = std::vector<std::string>;

TEST(Messages, TypedTextIsEchoedCutAndWithItsControlsEscaped) {
    struct Case {
        std::string typed;
        std::string shown;
    };
    // The last two rows sit on either side of the limit: 64 letters come back whole, while 65
    // become 64 letters and an ellipsis, with the ellipsis inside the closing quote.
    const Case cases[] = {
        {"トール", "'トール'"},
        {"a\x1b[31mb", "'a\\x1b[31mb'"},
        {"\x7f", "'\\x7f'"},
        {"\u0085", "'\\x85'"},                 // C1
        {"x\u202Ey", "'x\\u202ey'"},           // right-to-left override
        {"\u2066\u2069", "'\\u2066\\u2069'"},  // isolates
        {"\u200E\u200F\u061C", "'\\u200e\\u200f\\u061c'"},  // bidi marks
        {"a\u2028b\u2029", "'a\\u2028b\\u2029'"},             // line and paragraph separators
        {"\u200B\uFEFF", "'\\u200b\\ufeff'"},                 // zero width, byte order mark
        {"x\U000E0041", "'x\\U000e0041'"},                      // a tag character
        {"a\u00ADb\u034F", "'a\\xadb\\u034f'"},                 // soft hyphen, grapheme joiner
        {"\u2764\uFE0F\U000E0100", "'\u2764\\ufe0f\\U000e0100'"},  // variation selectors
        {"\u3164\uFFA0\u115F", "'\\u3164\\uffa0\\u115f'"},        // Hangul fillers
        {std::string(64, 'a'), std::string("'").append(64, 'a').append("'")},
        {std::string(65, 'a'), std::string("'").append(64, 'a').append("…'")},
    };
    for (const Case& c : cases) EXPECT_EQ(echoed(c.typed), c.shown) << c.typed;
    // Japanese text quotes in 「」, with no space before the particle that follows.
    EXPECT_EQ(echoed("a\x1b", Words(Language::Japanese)), "「a\\x1b」");
    // Isolated for a page: the only raw isolate marks are the two around the
    // echo, even when the typed text holds isolates of its own.
    const Words page(Language::Japanese, Echoes::QuotedAndIsolated);
    // The typed U+2068 and U+2069 come out as escapes, so the typed text cannot close the raw
    // isolate around it early.
    EXPECT_EQ(echoed("\u2068x\u2069", page), "「\u2068\\u2068x\\u2069\u2069」");
    // The ellipsis stands inside the isolate and the quotes, so a cut echo still ends with both
    // closing marks.
    EXPECT_EQ(echoed(std::string(65, 'a'), page), "「\u2068" + std::string(64, 'a') + "…\u2069」");
    EXPECT_EQ(runCli({"recipes", "だれ"}, false, "", Language::Japanese).err, "ketrim-cli: 「だれ」という悪魔はいません\n");

    // Seventy three-byte characters pass the limit of 64 whether it counts characters or bytes, so
    // this name must be cut.
    std::string longName;
    for (int k = 0; k < 70; ++k) longName += "ト";
    const CliRun run = runCli({"recipes", longName});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("…'"), std::string::npos) << run.err;
    // The full name must not turn up anywhere in the message, which also rules out a second, uncut
    // mention of it.
    EXPECT_EQ(run.err.find(longName), std::string::npos);
}

// Each row fills the settings in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG and character set.
// The first of LC_ALL, LC_MESSAGES and LANG that is neither null nor empty names the locale: in
// the third row English in LC_ALL beats Japanese in the two after it, and in the fourth two empty
// strings are passed over for "ja".
TEST(Messages, JapaneseWhereTheLocaleIsJapanese) {
    struct Case {
        LocaleSettings settings;
        Language language;
    };
    const char* utf8 = "UTF-8";
    const Case cases[] = {
        {{nullptr, nullptr, nullptr, "ja_JP.UTF-8", utf8}, Language::Japanese},
        {{nullptr, nullptr, "ja_JP.UTF-8", "C", utf8}, Language::Japanese},
        {{nullptr, "en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", utf8}, Language::English},
        {{nullptr, "", "", "ja", utf8}, Language::Japanese},
        {{nullptr, nullptr, nullptr, "ja_JP@cjknarrow", utf8}, Language::Japanese},
        {{nullptr, nullptr, nullptr, nullptr, utf8}, Language::English},
        {{nullptr, nullptr, nullptr, "C.UTF-8", utf8}, Language::English},
        {{nullptr, nullptr, nullptr, "jam_JM.UTF-8", utf8}, Language::English},   // Jamaican, not Japanese
        {{nullptr, nullptr, nullptr, "japanese", utf8}, Language::English},
        // LANGUAGE comes first, its first preference that is given...
        {{"ja:en", nullptr, nullptr, "en_US.UTF-8", utf8}, Language::Japanese},
        {{"en:ja", nullptr, nullptr, "ja_JP.UTF-8", utf8}, Language::English},
        {{"fr:ja_JP", nullptr, nullptr, "fr_FR.UTF-8", utf8}, Language::Japanese},
        {{"", nullptr, nullptr, "ja_JP.UTF-8", utf8}, Language::Japanese},
        // ...unless the locale is C, where gettext does not read it.
        {{"ja", nullptr, nullptr, "C", utf8}, Language::English},
        {{"ja", nullptr, nullptr, nullptr, utf8}, Language::English},
        // Japanese only where the terminal takes UTF-8.
        {{nullptr, nullptr, nullptr, "ja_JP.eucJP", "EUC-JP"}, Language::English},
        {{nullptr, nullptr, nullptr, "ja_JP.SJIS", "SHIFT_JIS"}, Language::English},
        {{nullptr, nullptr, nullptr, "ja_JP.UTF-8", "ANSI_X3.4-1968"}, Language::English},
        // A locale that is not installed says its character set by its name.
        {{nullptr, nullptr, nullptr, "ja_JP.UTF-8", nullptr}, Language::Japanese},
        {{nullptr, nullptr, nullptr, "ja_JP.utf8@cjknarrow", nullptr}, Language::Japanese},
        {{nullptr, nullptr, nullptr, "ja_JP", nullptr}, Language::Japanese},
        {{nullptr, nullptr, nullptr, "ja_JP.eucJP", nullptr}, Language::English},
    };
    // Null settings are printed as "-" because streaming a null char pointer is undefined.
    for (const Case& c : cases)
        EXPECT_EQ(languageOfLocale(c.settings), c.language)
            << (c.settings.language ? c.settings.language : "-") << ' ' << (c.settings.lcAll ? c.settings.lcAll : "-") << ' '
            << (c.settings.lcMessages ? c.settings.lcMessages : "-") << ' ' << (c.settings.lang ? c.settings.lang : "-") << ' '
            << (c.settings.codeset ? c.settings.codeset : "-");

    const CliRun help = runCli({"--help"}, false, "", Language::Japanese);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the help begins with the Japanese usage line.
    EXPECT_EQ(help.out.rfind("使い方: ketrim-cli", 0), 0u);
    const CliRun unknown = runCli({"recipes", "だれ"}, false, "", Language::Japanese);
    EXPECT_NE(unknown.err.find("という悪魔はいません"), std::string::npos) << unknown.err;
    const CliRun usage = runCli({"cook"}, false, "", Language::Japanese);
    EXPECT_NE(usage.err.find("(詳しくは ketrim-cli --help を参照)"), std::string::npos) << usage.err;
    const CliRun recipes = runCli({"recipes", "ヴィシュヌ"}, false, "", Language::Japanese);
    // The newlines at both ends of the expected text pin it to a whole line, so nothing may stand
    // before or after the sentence.
    EXPECT_NE(recipes.out.find("\n2身合体: この種族になる 2 種族の組み合わせはありません\n"), std::string::npos) << recipes.out;
}

// A demon that cannot be made is an answer and not an error, so these runs end with status 0,
// unlike an unknown name, which gives 1. The notSaid phrases must be absent because they would
// contradict the sentence or say the same thing twice.
TEST(Output, SaysInWordsWhereAKindCannotMakeTheDemon) {
    struct Case {
        Args args;
        std::string said;
        std::vector<std::string> notSaid;
    };
    const Case cases[] = {
        {{"recipes", "ゾンビ", "--two"}, "no two demons have a level total low enough", {"0 to 0"}},
        {{"recipes", "ヴィシュヌ"}, "2身合体: no two races fuse into its race", {"2身合体では作成不可"}},
        {{"recipes", "ゴースト", "--two"}, "no two demons", {"more race combinations"}},
        {{"recipes", "トール", "--two", "--with", "ピクシー"}, "no demon combination to show", {"more race combinations"}},
        {{"recipes", "サラマンダー"}, "not made by fusion", {}},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        // The trace adds the arguments to a failure of any check below, since the output alone
        // does not tell which row ran.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(run.status, 0);
        EXPECT_NE(run.out.find(c.said), std::string::npos) << run.out;
        for (const std::string& phrase : c.notSaid) EXPECT_EQ(run.out.find(phrase), std::string::npos) << run.out;
    }
}

// The label of ヴィシュヌ says 84 while fusion counts 85, so text output adds " (85)" in recipes,
// fusions and lists alike. The label of トール already says 58, the level counted, so nothing is
// added to it.
TEST(Output, ALabelShowsTheLevelFusionCountsWhereItDiffers) {
    EXPECT_NE(runCli({"recipes", "トール", "--two"}).out.find("LV84ヴィシュヌ (85)"), std::string::npos);
    EXPECT_NE(runCli({"fuse", "ヴィシュヌ", "ティング・カット"}).out.find("LV84ヴィシュヌ (85)"), std::string::npos);
    EXPECT_NE(runCli({"demons", "魔神"}).out.find("LV84ヴィシュヌ (85)"), std::string::npos);
    EXPECT_EQ(runCli({"demons", "鬼神"}).out.find(" (58)"), std::string::npos) << "only where the label differs";
    // --max-level counts 85: ヴィシュヌ stays out at 84.
    const json capped = jsonOf({"recipes", "トール", "--two", "--max-level", "84", "--json"});
    // JSON labels carry no added level, so the bare label is the right text to count. A cap of 84
    // must shut this demon out even though 84 is the number in its label.
    for (const json& combination : capped["two"]["combinations"])
        for (const json& demons : combination["demons"]) EXPECT_EQ(std::count(demons.begin(), demons.end(), "LV84ヴィシュヌ"), 0);
}

// Whole outputs are compared, so the padded number must also leave no trace in the text. Read as
// octal, "050" would be 40 and the two answers could differ; "0000099" shows that a number is not
// refused for its length.
TEST(Output, LeadingZerosReadAlike) {
    for (const auto& [padded, plain] : {std::pair{"07", "7"}, {"050", "50"}, {"0000099", "99"}})
        EXPECT_EQ(runCli({"recipes", "ソロネ", "--max-level", padded}).out, runCli({"recipes", "ソロネ", "--max-level", plain}).out);
}

// The demon combinations of a kind, in the answer's order, race combination by race combination.
std::vector<json> combinationsOf(const json& kind) {
    std::vector<json> all;
    // A race combination with an empty demon list adds nothing here, so tests that care about such
    // combinations must look at the JSON itself.
    for (const json& combination : kind["combinations"])
        for (const json& demons : combination["demons"]) all.push_back(demons);
    return all;
}

// Keyed by label because the JSON answers name demons that way. The level comes from levelOf and
// is not parsed from the label, since the two can differ: "LV84ヴィシュヌ" maps to 85.
std::map<std::string, int> levels() {
    std::map<std::string, int> byLabel;
    for (const DemonId demon : allDemons()) byLabel[labelOf(demon)] = levelOf(demon);
    return byLabel;
}

// The expected answers are worked out from a run without the option under test, so sorting,
// limiting and holding are each checked against an independent, simpler calculation.
TEST(RecipeOptions, SortLimitAndHaveAgainstAPlainFilterOfTheWholeAnswer) {
    const std::map<std::string, int> level = levels();
    // The sort key is the highest material level, with the total breaking ties. Levels 30, 20 and
    // 10 give (30, 60), which comes before (30, 61) and also before (31, 40), despite the smaller
    // total of the latter.
    auto highestThenTotal = [&](const json& demons) {
        int highest = 0, total = 0;
        for (const json& label : demons) highest = std::max(highest, level.at(label)), total += level.at(label);
        return std::pair{highest, total};
    };
    for (const std::string target : {"ソロネ", "トール", "コスモゾンビ"}) {
        SCOPED_TRACE(target);
        const json whole = jsonOf({"recipes", target, "--three", "--json"});
        std::vector<std::pair<int, int>> keys;
        for (const json& demons : combinationsOf(whole["three"])) keys.push_back(highestThenTotal(demons));
        // Sorting the keys makes this a comparison of contents, which leaves combinations with
        // equal keys free to come in either order.
        std::sort(keys.begin(), keys.end());

        // Sorted: the same combinations, each race combination's in order,
        // race combinations by their lowest.
        const json sorted = jsonOf({"recipes", target, "--three", "--sort", "level", "--json"});
        // Race combinations that have no demons are counted too, so sorting may move them but not
        // drop them.
        EXPECT_EQ(sorted["three"]["combinations"].size(), whole["three"]["combinations"].size()) << "every race combination kept";
        std::vector<std::pair<int, int>> sortedKeys;
        // Highest and total both start from 0 in the key, so this start value is not above any
        // real key and the first comparison passes.
        std::pair<int, int> previousFirst{0, 0};
        bool anyWithout = false;
        for (const json& combination : sorted["three"]["combinations"]) {
            const json& demons = combination["demons"];
            // Skipping here also keeps demons[0] below from reading an empty array.
            if (demons.empty()) {
                anyWithout = true;
                continue;
            }
            EXPECT_FALSE(anyWithout) << "race combinations without demons come last";
            // Within a race combination the demons are in order, so its first entry is its lowest
            // and is enough to compare it with the previous one.
            EXPECT_LE(previousFirst, highestThenTotal(demons[0]));
            previousFirst = highestThenTotal(demons[0]);
            for (std::size_t k = 0; k < demons.size(); ++k) {
                sortedKeys.push_back(highestThenTotal(demons[k]));
                if (k > 0) {
                    EXPECT_LE(highestThenTotal(demons[k - 1]), highestThenTotal(demons[k]));
                }
            }
        }
        // The collected keys need not be in overall order: one race combination may hold 20 and 40
        // and the next 30. Sorting them again shows that nothing was lost, added or repeated.
        std::sort(sortedKeys.begin(), sortedKeys.end());
        EXPECT_EQ(sortedKeys, keys);

        // Limited after sorting: the five lowest of all.
        const json limited = jsonOf({"recipes", target, "--three", "--sort", "level", "--limit", "5", "--json"});
        std::vector<std::pair<int, int>> limitedKeys;
        for (const json& demons : combinationsOf(limited["three"])) limitedKeys.push_back(highestThenTotal(demons));
        std::sort(limitedKeys.begin(), limitedKeys.end());
        // The minimum keeps the range valid when a target has fewer than five combinations.
        const std::vector<std::pair<int, int>> lowestFive(keys.begin(), keys.begin() + std::min<std::size_t>(5, keys.size()));
        EXPECT_EQ(limitedKeys, lowestFive);

        // Limited alone: the first in the window's order.
        const json first = jsonOf({"recipes", target, "--three", "--limit", "3", "--json"});
        const std::vector<json> all = combinationsOf(whole["three"]);
        // Without sorting the order is fixed, so the combinations themselves are compared and not
        // just their keys.
        EXPECT_EQ(combinationsOf(first["three"]), std::vector<json>(all.begin(), all.begin() + std::min<std::size_t>(3, all.size())));
    }

    // --have: exactly the combinations whose materials the party holds, counted.
    const Args party = {"ヴィシュヌ", "ティング・カット", "オーディン", "トラルテクトリ", "トラルテクトリ"};
    // --have stands last because the party's names are appended straight after it as its values.
    Args asked = {"recipes", "トール", "--json", "--have"};
    asked.insert(asked.end(), party.begin(), party.end());
    const json had = jsonOf(asked);
    const json whole = jsonOf({"recipes", "トール", "--json"});
    // Typed names are turned into labels so that they can be matched against the labels in the
    // JSON.
    std::vector<std::string> partyLabels;
    for (const std::string& name : party) partyLabels.push_back(labelOf(findDemon(name).value));
    for (const char* kind : {"two", "three"}) {
        std::vector<json> expected;
        for (const json& demons : combinationsOf(whole[kind])) {
            // Each combination starts from a fresh copy of the party, and every material found is
            // taken out of it. A recipe that used トラルテクトリ twice would be held, since the party
            // lists it twice; one that used it three times would not.
            std::vector<std::string> left = partyLabels;
            bool held = true;
            for (const json& label : demons) {
                const auto found = std::find(left.begin(), left.end(), label.get<std::string>());
                if (found == left.end()) held = false;
                else left.erase(found);
            }
            if (held) expected.push_back(demons);
        }
        EXPECT_EQ(combinationsOf(had[kind]), expected) << kind;
    }
    // Equality alone would also hold if both lists were empty, so the number of held pairs is
    // fixed as well.
    EXPECT_EQ(combinationsOf(had["two"]).size(), 2u);
}

// Every demon is tried as the material and paired with the whole roster, itself included. The
// expected list follows allDemons(), so the order of the partners is checked along with the
// results.
TEST(Partners, OneDemonFusedWithEveryOtherIsForwardFusionOfEachPair) {
    for (const DemonId material : allDemons()) {
        const json answer = jsonOf({"fuse", labelOf(material), "--json"});
        EXPECT_EQ(answer["material"], labelOf(material));
        std::vector<json> expected;
        for (const DemonId partner : allDemons()) {
            const FusionOutcome outcome = fuse(kDefaultRoster, std::vector<DemonId>{material, partner});
            // A fusion without a result slot makes no demon, so the answer must leave that partner
            // out. The check also comes before the slot is dereferenced.
            if (!outcome.slot) continue;
            const DemonId result{*outcome.race, *outcome.slot};
            expected.push_back({{"partner", labelOf(partner)}, {"race", RaceNames[result.race]}, {"result", labelOf(result)}});
        }
        // Stops at the first material that differs, so one mistake does not print a long list for
        // every demon in the roster.
        ASSERT_EQ(answer["partners"], json(expected)) << labelOf(material);
    }
    const CliRun text = runCli({"fuse", "ティング・カット"});
    EXPECT_NE(text.out.find("LV58トール  鬼神, level 58\n    with LV84ヴィシュヌ (85)\n"), std::string::npos) << text.out;
}

// Colour needs a terminal, and a TERM of "dumb" turns it off while an unset TERM does not.
// NO_COLOR counts only when it is not empty, so "1" turns colour off and "" leaves it on.
TEST(Colour, OnlyWhereItHelps) {
    struct Case {
        bool terminal;
        const char* term;
        const char* noColor;
        bool colour;
    };
    const Case cases[] = {
        {true, "xterm-256color", nullptr, true}, {true, nullptr, nullptr, true}, {false, "xterm", nullptr, false},
        {true, "dumb", nullptr, false},          {true, "xterm", "1", false},    {true, "xterm", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colourByDefault(c.terminal, c.term, c.noColor), c.colour) << c.term << " " << (c.noColor ? c.noColor : "(unset)");

    // Looks for the escape sequence that starts bold text. An explicit "always" or "never"
    // overrides the default passed in, and "auto" follows it; the value may come after "=" or as a
    // word of its own.
    auto coloured = [](const Args& args, bool byDefault) { return runCli(args, byDefault).out.find("\x1b[1m") != std::string::npos; };
    EXPECT_TRUE(coloured({"demons", "鬼神"}, true));
    EXPECT_FALSE(coloured({"demons", "鬼神"}, false));
    EXPECT_TRUE(coloured({"demons", "鬼神", "--color=always"}, false));
    EXPECT_FALSE(coloured({"demons", "鬼神", "--color", "never"}, true));
    EXPECT_TRUE(coloured({"demons", "鬼神", "--color=auto"}, true));
}

// An unset PAGER falls back to less, while an empty one or "cat" gives an empty command, meaning
// no pager. Away from a terminal the command is empty whatever PAGER says.
TEST(Pager, AnAnswerAtATerminalOnly) {
    struct Case {
        bool terminal;
        const char* pager;
        const char* command;
    };
    const Case cases[] = {
        {true, nullptr, "less -FRX"}, {true, "more", "more"}, {true, "", ""},
        {true, "cat", ""},            {false, nullptr, ""},   {false, "more", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(pagerCommand(c.terminal, c.pager), c.command) << (c.pager ? c.pager : "(unset)");

    // Started with the answer's first byte; never for a complaint, help or --no-pager.
    static int started = 0;
    struct Run {
        Args args;
        bool paged;
    };
    const Run runs[] = {
        {{"demons", "鬼神"}, true},          {{"recipes", "トール", "--json"}, true}, {{"demons", "鬼神", "--no-pager"}, false},
        {{"recipes", "nobody"}, false},      {{"recipes", "--four"}, false},        {{"--help"}, false},
        {{"plan", "トール", "ピクシー"}, true},
    };
    for (const Run& run : runs) {
        // The counter is shared by all runs, so it must return to 0 before each one.
        started = 0;
        std::istringstream in;
        std::ostringstream out, err;
        Surroundings surroundings;
        // The lambda can reach the counter without a capture because the counter is static.
        surroundings.startPager = [] { ++started; };
        runCommandLine(run.args, in, out, err, surroundings);
        // Expects exactly one start, so an answer written in many pieces must not start the pager
        // again.
        EXPECT_EQ(started, run.paged ? 1 : 0) << ::testing::PrintToString(run.args);
        // Output stays empty only for the two complaints. Help and --no-pager runs print without a
        // pager, and paged runs still write to the same stream.
        EXPECT_EQ(out.str().empty(), !run.paged && run.args[0] != "--help" && run.args.back() != "--no-pager");
    }
}

}  // namespace
