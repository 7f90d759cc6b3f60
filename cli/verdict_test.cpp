// For every demon and kind of fusion, the text and the JSON give the same
// verdict, in both languages.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "data/roster.h"
#include "names/utf8.h"

namespace {

// What the text's line of a kind says, in the words of each language.
struct VerdictWords {
    const char* verdict;
    const char* english;
    const char* japanese;
};
constexpr VerdictWords kVerdicts[] = {
    {"made", "with demons", "に悪魔の組み合わせがあります"},
    {"no_demon_combination", "but no demons of theirs", "このレベル合計に当たる悪魔の組み合わせはありません"},
    {"level_too_low", "a level total low enough", "レベル合計はこれより低くならない"},
    {"no_recipes", "races fuse into its race", "この種族になる"},
    {"not_fused", "not made by fusion", "合体では作れません"},
};

// The text's line for one kind: the one starting with its name, with the
// lines it wraps onto, each indented under its first clause.
std::string kindLineOf(const std::string& text, const std::string& kind) {
    std::string found;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        if (line.starts_with(kind)) found = line;
        else if (!found.empty() && line.starts_with(std::string(displayWidth(kind + ": "), ' '))) found += " " + line;
        else if (!found.empty()) return found;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return found;
}

TEST(Verdicts, TextAndJsonAgreeForEveryDemonAndKind) {
    int seen[std::size(kVerdicts)] = {};
    for (const DemonId demon : allDemons()) {
        const std::string label = labelOf(demon);
        const nlohmann::json answer = jsonOf({"recipes", label, "--json"});
        for (const Language language : {Language::English, Language::Japanese}) {
            const CliRun text = runCli({"recipes", label}, false, "", language);
            ASSERT_EQ(text.status, 0) << text.err;
            for (const auto& [key, name] : {std::pair{"two", "2身合体"}, std::pair{"three", "3身合体"}}) {
                const std::string verdict = answer[key]["verdict"];
                const std::string line = kindLineOf(text.out, name);
                SCOPED_TRACE(label + " " + key + ": " + line);
                int matches = 0;
                for (std::size_t k = 0; k < std::size(kVerdicts); ++k) {
                    const bool says = line.find(language == Language::English ? kVerdicts[k].english : kVerdicts[k].japanese) !=
                                      std::string::npos;
                    EXPECT_EQ(says, verdict == kVerdicts[k].verdict) << kVerdicts[k].verdict;
                    matches += says;
                    if (says && language == Language::English) ++seen[k];
                }
                EXPECT_EQ(matches, 1);
                // Where the text counts race combinations, the JSON lists as many.
                if (verdict == "made" || verdict == "no_demon_combination") {
                    EXPECT_NE(line.find(std::to_string(answer[key]["combinations"].size())), std::string::npos);
                }
            }
        }
    }
    // Every verdict occurs among the roster's answers.
    for (const int count : seen) EXPECT_GT(count, 0);
}

}  // namespace
