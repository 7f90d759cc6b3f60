// The party kept between runs: shown, added to and removed from, in the
// --party format, and used where no party is named.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"

namespace {

using nlohmann::json;
using Args = std::vector<std::string>;

// A configuration folder of the test's own, not made yet, removed when the
// test ends.
class KeptParty {
public:
    explicit KeptParty(const std::string& name = "kept")
        : m_folder(testOwnPath(name)) {
        // Clears what an interrupted run may have left; remove_all does not fail on a folder that
        // is not there.
        std::filesystem::remove_all(m_folder);
    }
    ~KeptParty() { std::filesystem::remove_all(m_folder); }
    // Two levels below the folder, neither of them made here, so the first add has to create both
    // directories.
    std::string path() const { return (m_folder / "ketrim" / "party").string(); }
    CliRun run(const Args& args, Language language = Language::English) const { return runCli(args, false, "", language, path()); }
    // Taken by value because --json is appended. The status is checked with EXPECT, since ASSERT
    // cannot be used in a function that returns a value.
    json jsonOf(Args args) const {
        args.push_back("--json");
        const CliRun answer = run(args);
        EXPECT_EQ(answer.status, 0) << answer.err;
        return json::parse(answer.out);
    }
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::string file() const {
        std::ifstream in(path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path m_folder;
};

TEST(KeptParty, AddedAndRemovedOneALineInTheFolderMadeForIt) {
    const KeptParty kept;
    // Asking before anything is kept succeeds, giving the path and an empty list.
    EXPECT_EQ(kept.jsonOf({"party"}), (json{{"path", kept.path()}, {"party", json::array()}}));
    struct Step {
        Args args;
        int status;
        std::vector<std::string> after;  // the file's lines
    };
    // The rows build on each other: each starts from the file the row before left, so their order
    // matters. Duplicates stay as separate lines, and a remove takes the first match: of ヴィシュヌ,
    // ティング・カット, ヴィシュヌ the last two remain. A command with one bad name changes nothing, as when
    // ヴィシュヌ is removed twice but kept once. Status 1 is a name that cannot be used, 2 a malformed
    // command.
    const Step steps[] = {
        {{"party", "add", "ヴィシュヌ", "てぃんぐ かっと", "LV84ヴィシュヌ (85)"}, 0, {"LV84ヴィシュヌ", "LV25ティング・カット", "LV84ヴィシュヌ"}},
        {{"party", "remove", "ヴィシュヌ"}, 0, {"LV25ティング・カット", "LV84ヴィシュヌ"}},
        {{"party", "remove", "トール"}, 1, {"LV25ティング・カット", "LV84ヴィシュヌ"}},
        {{"party", "add", "ピクシー", "nobody"}, 1, {"LV25ティング・カット", "LV84ヴィシュヌ"}},
        {{"party", "remove", "ヴィシュヌ", "ヴィシュヌ"}, 1, {"LV25ティング・カット", "LV84ヴィシュヌ"}},
        {{"party", "add"}, 2, {"LV25ティング・カット", "LV84ヴィシュヌ"}},
        {{"party", "keep", "ピクシー"}, 2, {"LV25ティング・カット", "LV84ヴィシュヌ"}},
        {{"party", "add", "ピクシー"}, 0, {"LV25ティング・カット", "LV84ヴィシュヌ", "LV3ピクシー"}},
    };
    for (const Step& step : steps) {
        const CliRun run = kept.run(step.args);
        // The row with a bare "party add" has no third argument to show.
        SCOPED_TRACE(step.args[1] + " " + (step.args.size() > 2 ? step.args[2] : ""));
        EXPECT_EQ(run.status, step.status) << run.err;
        // Something is on standard error exactly when the status is not 0.
        EXPECT_EQ(run.err.empty(), step.status == 0) << run.err;
        std::string lines;
        for (const std::string& line : step.after) lines += line + '\n';
        // Compares the whole text, so the order of the lines and the newline after the last one
        // count too.
        EXPECT_EQ(kept.file(), lines);
        // What is shown is what is kept.
        EXPECT_EQ(kept.jsonOf({"party"})["party"], json(step.after));
    }
}

TEST(KeptParty, UsedWhereNoPartyIsNamedAndSaidSo) {
    const KeptParty kept;
    // The comparisons below mean nothing without a kept file, so a failure here ends the test.
    ASSERT_EQ(kept.run({"party", "add", "ヴィシュヌ", "ティング・カット", "ピクシー"}).status, 0);
    const std::string note = "(the party kept in '" + kept.path() + "')\n";
    struct Case {
        Args fromKept;
        Args named;  // the same question with the party named
    };
    const Case cases[] = {
        {{"plan", "トール"}, {"plan", "トール", "--party", kept.path()}},
        {{"plan", "--all"}, {"plan", "--all", "ヴィシュヌ", "ティング・カット", "ピクシー"}},
        {{"recipes", "トール", "--have-party"}, {"recipes", "トール", "--have-file", kept.path()}},
    };
    for (const Case& c : cases) {
        // Equal JSON also means that the note about the kept party belongs to the text answer
        // alone.
        EXPECT_EQ(kept.jsonOf(c.fromKept), kept.jsonOf(c.named)) << c.fromKept[0];
        const std::string text = kept.run(c.fromKept).out;
        // The note must be the second line. If the text had no newline, npos + 1 wraps to 0 and
        // the comparison fails without substr throwing.
        EXPECT_EQ(text.substr(text.find('\n') + 1, note.size()), note) << text;
        EXPECT_EQ(kept.run(c.named).out.find(note), std::string::npos) << "a party named is not the kept one";
    }
    // A party named wins over the kept one.
    EXPECT_EQ(kept.jsonOf({"plan", "トール", "ピクシー"})["plans"], json::array());
}

TEST(KeptParty, NoneKeptOrNowhereToKeepIt) {
    const KeptParty kept;
    // Nothing has been added, so both ways of asking for the kept party must fail and point to the
    // command that starts one.
    for (const Args& args : {Args{"plan", "トール"}, Args{"recipes", "トール", "--have-party"}}) {
        const CliRun run = kept.run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("party add"), std::string::npos) << run.err;
    }
    // No path is passed here; the command is well formed but cannot be carried out, so the status
    // is 1, not 2.
    const CliRun nowhere = runCli({"party", "add", "ピクシー"});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_NE(nowhere.err.find("XDG_CONFIG_HOME"), std::string::npos) << nowhere.err;
}

TEST(KeptParty, ItsPlaceInJsonIsUtf8WhereTheFolderNameIsNot) {
    // The byte 0xFF occurs nowhere in valid UTF-8.
    const KeptParty kept("kept\xff");
    EXPECT_EQ(kept.run({"party", "add", "ピクシー"}).status, 0);
    // A JSON reader takes no byte that is no UTF-8: the parse would throw.
    const json answer = kept.jsonOf({"party"});
    std::string shown = kept.path();
    // One bad byte becomes one U+FFFD, which is three bytes long. The byte has to be found in the
    // path, or replace throws.
    shown.replace(shown.find('\xff'), 1, "\uFFFD");
    EXPECT_EQ(answer["path"], shown);
    EXPECT_EQ(answer["party"], json({"LV3ピクシー"}));
}

TEST(KeptParty, ItsPlaceFollowsXdgConfigHomeOrHome) {
    struct Case {
        const char* configHome;
        const char* home;
        const char* path;
    };
    // XDG_CONFIG_HOME counts only as an absolute path; unset, empty or relative, it gives way to
    // .config under HOME. With neither usable the path is empty.
    const Case cases[] = {
        {"/c", "/h", "/c/ketrim/party"},
        {nullptr, "/h", "/h/.config/ketrim/party"},
        {"", "/h", "/h/.config/ketrim/party"},
        {"relative", "/h", "/h/.config/ketrim/party"},
        {"/c", nullptr, "/c/ketrim/party"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    // The message says "unset" for a null pointer, which keeps that row apart from the one with an
    // empty string.
    for (const Case& c : cases)
        EXPECT_EQ(keptPartyPath(c.configHome, c.home), c.path) << (c.configHome ? c.configHome : "unset") << " " << (c.home ? c.home : "unset");
}

}  // namespace
