// What completion offers for the words typed, the last the one being
// completed; descriptions left out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/completion.h"
#include "data/roster.h"

namespace {

using Lines = std::vector<std::string>;

// Returns the offered words in the order written, each cut at the tab before its description. The
// last string passed in is the word being completed, so a new word needs an empty one at the end.
Lines completions(const Lines& typed) {
    Lines args = {"--complete"};
    args.insert(args.end(), typed.begin(), typed.end());
    const CliRun run = runCli(args);
    EXPECT_EQ(run.status, 0);
    Lines lines;
    std::istringstream text(run.out);
    // The file marker itself starts with a tab, so cutting it would leave an empty string; it is
    // kept whole. In a line without a tab find gives npos, and substr keeps it all.
    for (std::string line; std::getline(text, line);) lines.push_back(line == kFileWanted ? line : line.substr(0, line.find('\t')));
    return lines;
}

struct Case {
    Lines typed;
    Lines offered;
};

TEST(Completion, OffersWhatFitsTheWordBeingTyped) {
    const std::string file(kFileWanted);
    // Candidates that start with the word literally settle it alone: ラ・ gives ラ・リョローナ and not
    // ラクシュミ. Only when there are none are words compared as names, so とー finds トール. ジャック・ then
    // fits two names that share just 4 characters, fewer than the 5 typed, so each is respelled
    // from the typed text on.
    const Case cases[] = {
        {{""}, {"recipes", "fuse", "demons", "chart", "plan", "party"}},
        {{"party", ""}, {"add", "remove"}},
        {{"party", "add", "ヴィシ"}, {"ヴィシュヌ"}},
        {{"chart", "きし"}, {"きしん"}},
        {{"demons", "--na"}, {"--name"}},
        {{"demons", "--name", "じゃっくふ"}, {"ジャックフロスト"}},
        {{"re"}, {"recipes"}},
        {{"recipes", "トー"}, {"トール"}},
        {{"recipes", "とー"}, {"トール"}},
        {{"demons", "鬼"}, {"鬼神", "鬼女"}},
        {{"demons", "きし"}, {"きしん"}},
        {{"plan", "--max-f"}, {"--max-fusions"}},
        {{"recipes", "トール", "--sort", ""}, {"level"}},
        {{"recipes", "トール", "--limit", ""}, {}},
        {{"recipes", "LV58"}, {"LV58ラクシュミ", "LV58トール", "LV58テスカトリポカ", "LV58オベロン"}},
        {{"--js"}, {"--json"}},
        {{"--json", "rec"}, {"recipes"}},
        {{"--color", "never", "fu"}, {"fuse"}},
        {{"recipes", "トール", "--t"}, {"--two", "--three"}},
        {{"plan", "トール", "ピク"}, {"ピクシー"}},
        {{"recipes", "トール", "--with", "ピク"}, {"ピクシー"}},
        {{"--col"}, {"--color="}},
        {{"--color=a"}, {"--color=auto", "--color=always"}},
        {{"demons", "ようx"}, {}},
        // What was typed stays: the dot that names compare without, too.
        {{"recipes", "ラ・"}, {"ラ・リョローナ"}},
        {{"recipes", "ジャック・"}, {"ジャック・ランタン", "ジャック・フロスト"}},
        // Every name of a list of names, and a value in the option's word.
        {{"recipes", "トール", "--have", "ヴィシュヌ", "てぃん"}, {"ティング・カット"}},
        {{"plan", "トール", "--keep", "ヴィシュヌ", "ヴィシュ"}, {"ヴィシュヌ"}},
        {{"recipes", "トール", "--with=ヴィシ"}, {"--with=ヴィシュヌ"}},
        {{"plan", "トール", "--party=pa"}, {file}},
        {{"recipes", "トール", "--have-file", ""}, {file}},
        {{"plan", "トール", "--party", "-"}, {file}},
        // An option given once is not offered again; one that repeats is.
        {{"recipes", "トール", "--two", "--t"}, {"--three"}},
        {{"recipes", "トール", "--with", "ピクシー", "--wi"}, {"--with", "--without"}},
        // After -- nothing is an option.
        {{"recipes", "--", "-"}, {}},
        {{"plan", "トール", "--", "--j"}, {}},
        {{"fuse", "a", "b", "c", "--", ""}, {}},
    };
    for (const Case& test : cases) EXPECT_EQ(completions(test.typed), test.offered) << ::testing::PrintToString(test.typed);
}

TEST(Completion, OffersEveryDemonForANewWordAndOptionsOnceEveryOperandIsGiven) {
    // Every name starts with the empty word, and labels join only for a word that starts like LV.
    // Repeated texts are dropped, so equal sizes also require distinct names.
    EXPECT_EQ(completions({"recipes", ""}).size(), allDemons().size());
    const Lines afterOperand = completions({"recipes", "トール", ""});
    EXPECT_NE(std::find(afterOperand.begin(), afterOperand.end(), "--max-level"), afterOperand.end());
    EXPECT_EQ(std::find(afterOperand.begin(), afterOperand.end(), "トール"), afterOperand.end());
    // The letters count as operands without being looked up as demons. With all three given, the
    // options open to fuse follow in table order.
    EXPECT_EQ(completions({"fuse", "a", "b", "c", ""}).front(), "--json");
}

TEST(Completion, DescribesEachOptionInTheLanguageOfTheHelp) {
    for (const Language language : {Language::English, Language::Japanese}) {
        // Run directly because completions() cuts the descriptions off. --plans is the word being
        // completed, so it does not count as given and is still offered.
        const CliRun run = runCli({"--complete", "plan", "--plans"}, false, "", language);
        EXPECT_EQ(run.out, language == Language::English ? "--plans\tthe N best plans\n" : "--plans\t上位 N 通り\n");
    }
}

}  // namespace
