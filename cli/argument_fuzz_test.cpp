// Thousands of seeded random argument lists thrown at the argument handling:
// names, prefixes, options and junk bytes, and junk on standard input. Whatever comes, the command line
// answers with one of its documented exit statuses, complains on stderr whenever it is not 0,
// and writes no answer then. KETRIM_FUZZ_SEED and KETRIM_FUZZ_RUNS set the
// seed and the number of lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/options.h"

namespace {

unsigned long setting(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoul(value, nullptr, 10) : fallback;
}

// Every command and option of the table, an option bare and with '=',
// beside these words.
const std::vector<std::string> kGivenWords = {
    "--", "-", "-h", "--without=トール", "--json=1", "--max-level=50",
    "トール", "LV58トール", "とーる", "ゾンビ", "ゾンビア", "ジャック", "LV5", "LV", "ヴィシュヌ", "ティング",
    "ソロネ", "サラマンダー", "ピクシー", "ゴースト", "アピス", "鬼神", "精霊", "合体不能", "天使", "0", "1", "99",
    "100", "-1", "", " ", "＆", "LV84", "ルシファー", "みじゃくじさま",
    "--party=-", "--level=40", "--max-fusions=6", "--plans=20", "テング", "キキーモラ", "タナトス", "007",
    "level", "--sort=level", "--limit=3", "--color=always", "never", "--complete",
    "ＬＶ５８トール", "ﾄｰﾙ", "きしん", "\u202e", "\u0085", "ビシュヌ",
};

const std::vector<std::string> kWords = [] {
    std::vector<std::string> words = kGivenWords;
    for (const CommandSpec& command : kCommands) words.emplace_back(command.name);
    for (const OptionSpec& option : kOptions) words.insert(words.end(), {std::string(option.name), std::string(option.name) + "="});
    return words;
}();


std::string junk(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 8);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    for (int k = length(random); k > 0; --k) text += static_cast<char>(byte(random));
    return text;
}

// A word, a word cut short (possibly inside a character), or junk.
std::string argument(std::mt19937& random) {
    const std::string& word = kWords[std::uniform_int_distribution<std::size_t>(0, kWords.size() - 1)(random)];
    switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0: return word.substr(0, std::uniform_int_distribution<std::size_t>(0, word.size())(random));
        case 1: return junk(random);
        case 2: return word + junk(random);
        default: return word;
    }
}

TEST(ArgumentFuzz, EveryArgumentListGetsAnAnswerOrAComplaint) {
    const unsigned long seed = setting("KETRIM_FUZZ_SEED", 20261220);
    const unsigned long runs = setting("KETRIM_FUZZ_RUNS", 3000);
    std::mt19937 random(seed);
    unsigned long answered = 0;
    for (unsigned long run = 0; run < runs; ++run) {
        std::vector<std::string> args;
        // Most lists start with a command, so that they reach its own checks.
        if (random() % 5 != 0) args.emplace_back(kCommands[random() % std::size(kCommands)].name);
        for (int k = std::uniform_int_distribution<int>(0, 6)(random); k > 0; --k) args.push_back(argument(random));
        // A party read from standard input is a few words, a blank and a comment.
        const std::string input = argument(random) + "\n\n# a comment\n" + argument(random) + "\n";
        const CliRun result = runCli(args, run % 2 == 0, input);
        const std::string shown = ::testing::PrintToString(args);
        const bool documented = std::any_of(std::begin(kExitStatuses), std::end(kExitStatuses),
                                            [&](const ExitStatusSpec& exit) { return exit.status == result.status; });
        ASSERT_TRUE(documented) << "seed " << seed << " run " << run << ": " << shown << " gave " << result.status;
        if (result.status != 0) {
            ASSERT_FALSE(result.err.empty()) << "seed " << seed << " run " << run << ": " << shown;
            ASSERT_EQ(result.out, "") << "seed " << seed << " run " << run << ": " << shown;
        }
        answered += result.status == 0;
    }
    std::printf("seed %lu, %lu argument lists, %lu answered\n", seed, runs, answered);
    EXPECT_GT(answered, 0u) << "the lists never reached a command";
}

}  // namespace
