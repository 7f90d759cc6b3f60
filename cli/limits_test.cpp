// Every number ketrim-cli takes, at its least and greatest accepted value and
// one beyond; the ranges are written here as the manual page documents them,
// apart from the option table, so that a wrong bound in the table shows.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/options.h"
#include "report/echoed.h"

namespace {

using nlohmann::json;
using Args = std::vector<std::string>;

// Digits as a Japanese keyboard types them, the sign as it is.
std::string fullWidth(const std::string& number) {
    std::string out;
    for (const char c : number) {
        if (c < '0' || c > '9') {
            out += c;
            continue;
        }
        // U+FF10 onward: EF BC 90 + digit.
        out += "\xEF\xBC";
        out += static_cast<char>(0x90 + (c - '0'));
    }
    return out;
}

struct Limit {
    const char* option;
    int least;
    int most;
    Args request;     // the command the option goes with
    const char* key;  // where the JSON answer repeats the value, if it does
};

TEST(Limits, EveryNumberAtItsLeastAndGreatestAndOneBeyond) {
    const Limit limits[] = {
        {"--max-level", 1, 99, {"recipes", "トール", "--two"}, nullptr},
        {"--limit", 1, 100000, {"recipes", "コスモゾンビ"}, nullptr},
        {"--level", 1, 99, {"plan", "トール", "ヴィシュヌ", "ティング・カット"}, "level"},
        {"--max-fusions", 1, 6, {"plan", "トール", "ヴィシュヌ", "ティング・カット"}, "max_fusions"},
        {"--plans", 1, 20, {"plan", "トール", "ヴィシュヌ", "ティング・カット"}, nullptr},
    };
    for (const Limit& limit : limits) {
        for (const int value : {limit.least, limit.most, limit.least - 1, limit.most + 1}) {
            Args args = limit.request;
            args.insert(args.end(), {limit.option, std::to_string(value), "--json"});
            SCOPED_TRACE(::testing::PrintToString(args));
            const CliRun run = runCli(args);
            const bool accepted = value >= limit.least && value <= limit.most;
            EXPECT_EQ(run.status, accepted ? 0 : 2) << run.err;
            if (!accepted) {
                EXPECT_NE(run.err.find(std::to_string(limit.least) + " to " + std::to_string(limit.most)), std::string::npos) << run.err;
                continue;
            }
            const json answer = json::parse(run.out);
            if (limit.key) {
                EXPECT_EQ(answer[limit.key], value);
            }
        }
    }
    // Full-width digits, as a Japanese keyboard types them.
    EXPECT_EQ(jsonOf({"recipes", "トール", "--max-level", "５０", "--json"}), jsonOf({"recipes", "トール", "--max-level", "50", "--json"}));
    EXPECT_EQ(runCli({"recipes", "トール", "--max-level", "１００"}).status, 2);
    // The greatest values limit nothing: the answer is the one without them.
    EXPECT_EQ(jsonOf({"recipes", "トール", "--max-level", "99", "--json"}), jsonOf({"recipes", "トール", "--json"}));
    EXPECT_EQ(jsonOf({"recipes", "コスモゾンビ", "--limit", "100000", "--json"}), jsonOf({"recipes", "コスモゾンビ", "--json"}));
    const json levelled = jsonOf({"plan", "トール", "ヴィシュヌ", "ティング・カット", "--level", "99", "--json"});
    EXPECT_EQ(levelled["plans"], jsonOf({"plan", "トール", "ヴィシュヌ", "ティング・カット", "--json"})["plans"]);
    // The least: one demon combination, one plan, one fusion.
    const json one = jsonOf({"recipes", "トール", "--limit", "1", "--json"});
    std::size_t shown = 0;
    for (const char* kind : {"two", "three"})
        for (const json& combination : one[kind]["combinations"]) shown += combination["demons"].size();
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(jsonOf({"plan", "トール", "ヴィシュヌ", "ティング・カット", "トール", "--plans", "1", "--json"})["plans"].size(), 1u);
}

// The same from the option table, so that a number option added to it is
// tried too: each with its command, at its least and greatest and one beyond,
// in ASCII and full-width digits; the complaint names the range.
TEST(Limits, EveryNumberRowOfTheTableAtItsEnds) {
    int numbers = 0;
    for (const OptionSpec& option : kOptions) {
        if (option.value != OptionValue::Number) continue;
        ++numbers;
        Args request{"plan", "トール", "ヴィシュヌ", "ティング・カット"};
        if (option.command == "recipes") request = {"recipes", "トール"};
        if (option.command == "demons") request = {"demons"};
        // Counted against the party only.
        if (option.store == OptionStore(&Invocation::missing)) request.insert(request.end(), {"--have", "ヴィシュヌ"});
        for (const int value : {option.least, option.most, option.least - 1, option.most + 1}) {
            const bool accepted = value >= option.least && value <= option.most;
            for (const std::string& digits : {std::to_string(value), fullWidth(std::to_string(value))}) {
                Args args = request;
                args.insert(args.end(), {std::string(option.name), digits, "--json"});
                SCOPED_TRACE(::testing::PrintToString(args));
                const CliRun run = runCli(args);
                EXPECT_EQ(run.status, accepted ? 0 : 2) << run.err;
                if (!accepted) {
                    EXPECT_NE(run.err.find(std::to_string(option.least) + " to " + std::to_string(option.most)), std::string::npos)
                        << run.err;
                }
            }
        }
    }
    EXPECT_GE(numbers, 8);
}

TEST(Limits, TheLimitSaysWhatItCutAndNothingElseIsBlamedOnIt) {
    const json whole = jsonOf({"recipes", "トール", "--json"});
    const json cut = jsonOf({"recipes", "トール", "--limit", "3", "--json"});
    EXPECT_EQ(cut["total"], whole["total"]);
    EXPECT_EQ(whole["shown"], whole["total"]);
    EXPECT_EQ(cut["shown"], 3);
    const int total = whole["total"];

    const CliRun text = runCli({"recipes", "トール", "--limit", "3"});
    EXPECT_NE(text.out.find(std::to_string(total - 3) + " more demon combinations not shown (--limit 3)\n"), std::string::npos) << text.out;
    // 地母神＆妖鬼 keeps one of its three; the others of its kind have none at all.
    EXPECT_NE(text.out.find("(7 more race combinations with no demon combination to show)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("3身合体: level total 162 to 164, 115 race combinations,\n         every demon combination beyond the limit"),
              std::string::npos) << text.out;
    EXPECT_EQ(runCli({"recipes", "トール", "--limit", "100000"}).out.find("not shown"), std::string::npos);
}

TEST(Limits, ThePlansHeaderSaysTheRequestsLimits) {
    struct Case {
        Args args;
        const char* header;
    };
    const Case cases[] = {
        {{"plan", "トール", "ヴィシュヌ", "ティング・カット"}, "LV58トール from a party of 2, at most 4 fusions\n"},
        {{"plan", "トール", "ヴィシュヌ", "--max-fusions", "1"}, "LV58トール from a party of 1, at most 1 fusion\n"},
        {{"plan", "ヴィシュヌ", "トール", "ロキ", "ピクシー", "--max-fusions", "6", "--level", "99"},
         "LV84ヴィシュヌ (85) from a party of 3, at most 6 fusions, none above level 99\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1), c.header) << run.err;
    }
    const CliRun japanese = runCli({"plan", "トール", "ヴィシュヌ", "--level", "60"}, false, "", Language::Japanese);
    EXPECT_EQ(japanese.out.substr(0, japanese.out.find('\n') + 1), "LV58トール: 手持ち 1 体から、合体 4 回まで、レベル 60 まで\n");
}

TEST(Limits, EchoesAreCutByCharactersNotBytes) {
    auto repeated = [](const std::string& text, int times) {
        std::string all;
        for (int k = 0; k < times; ++k) all += text;
        return all;
    };
    auto quoted = [](const std::string& text, const char* end) { return std::string("'").append(text).append(end); };
    // 30 characters of three bytes each: past 64 bytes, within 64 characters.
    EXPECT_EQ(echoed(repeated("ト", 30)), quoted(repeated("ト", 30), "'"));
    EXPECT_EQ(echoed(repeated("ト", 64)), quoted(repeated("ト", 64), "'"));
    EXPECT_EQ(echoed(repeated("ト", 65)), quoted(repeated("ト", 64), "…'"));
    EXPECT_EQ(echoed(repeated("é", 65)), quoted(repeated("é", 64), "…'"));
}

}  // namespace
