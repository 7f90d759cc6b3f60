// The tables of commands and options are what --help, completion and the
// manual page say.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/options.h"
#include "names/utf8.h"

namespace {

// A manual page with roff's escaped hyphens read as hyphens, and without
// the break points between wide characters.
std::string manualPage(const char* path = KETRIM_MANUAL_PAGE) {
    // A file that cannot be opened leaves the text empty, which then shows as a heading that is
    // not found.
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    const std::string roff = text.str();
    std::string page;
    // For \: both characters go: the increment here passes the backslash and the loop's own passes
    // the colon. For \- the backslash alone is dropped and the hyphen is copied in the next round,
    // so \-\-level becomes --level. Other escapes stay as they are.
    for (std::size_t at = 0; at < roff.size(); ++at)
        if (roff.compare(at, 2, "\\:") == 0) ++at;
        else if (!(roff[at] == '\\' && at + 1 < roff.size() && roff[at + 1] == '-')) page += roff[at];
    return page;
}

// The newline after the heading keeps a longer heading with the same beginning from matching. The
// search for the end starts one further on, or it would find this heading again. In the last
// section `end` is npos, and substr cuts the oversized length to what is left.
std::string sectionOf(const std::string& page, const std::string& heading) {
    const std::size_t start = page.find(".SH " + heading + "\n");
    EXPECT_NE(start, std::string::npos) << heading;
    const std::size_t end = page.find(".SH ", start + 1);
    return page.substr(start, end - start);
}

// Each page, English and Japanese, from the same rows: every command, option
// and exit status, a number's range and default in the page's own words.
TEST(OptionTable, TheManualPagesDocumentEveryOptionItsRangeAndEveryExitStatus) {
    // What differs between the languages: the headings, and the words around a number's range and
    // default.
    struct Page {
        const char* path;
        std::string synopsis, options, exitStatus;
        std::string to, byDefault;
    };
    const Page pages[] = {
        {KETRIM_MANUAL_PAGE, "SYNOPSIS", "OPTIONS", "EXIT STATUS", " to ", "default "},
        {KETRIM_JAPANESE_MANUAL_PAGE, "書式", "オプション", "終了ステータス", "〜", "既定 "},
    };
    for (const Page& each : pages) {
        SCOPED_TRACE(each.path);
        const std::string page = manualPage(each.path);
        const std::string synopsis = sectionOf(page, each.synopsis);
        const std::string options = sectionOf(page, each.options);
        for (const OptionSpec& option : kOptions) {
            SCOPED_TRACE(std::string(option.name));
            // npos is the largest std::size_t, so std::min keeps the earliest entry found and
            // leaves npos only when none of the three macros introduces the option.
            std::size_t at = std::string::npos;
            for (const char* macro : {".B ", ".BI ", ".BR "})
                at = std::min(at, options.find(".TP\n" + std::string(macro) + std::string(option.name)));
            // Fatal, as the text below is cut out starting at this position.
            ASSERT_NE(at, std::string::npos);
            EXPECT_NE(synopsis.find(std::string(option.name)), std::string::npos);
            if (option.value == OptionValue::Number) {
                // Its lines as roff reads them, each end a space.
                std::string text = options.substr(at, options.find(".TP", at + 1) - at);
                std::replace(text.begin(), text.end(), '\n', ' ');
                // For --max-fusions this looks for "1 to 6" on the English page and "1〜6" on the
                // Japanese one, and then for the default 4 after that page's word for it.
                EXPECT_NE(text.find(std::to_string(option.least) + each.to + std::to_string(option.most)), std::string::npos) << text;
                if (option.byDefault != 0) {
                    EXPECT_NE(text.find(each.byDefault + std::to_string(option.byDefault)), std::string::npos) << text;
                }
            }
        }
        for (const CommandSpec& command : kCommands) EXPECT_NE(synopsis.find(".B ketrim-cli " + std::string(command.name)), std::string::npos);
        const std::string exits = sectionOf(page, each.exitStatus);
        // The newline keeps status 1 from being found in a longer number such as 10.
        for (const ExitStatusSpec& exit : kExitStatuses) EXPECT_NE(exits.find(".B " + std::to_string(exit.status) + "\n"), std::string::npos);
    }
    // The Japanese page's commands come from the table's rows too.
    const std::string description = sectionOf(manualPage(KETRIM_JAPANESE_MANUAL_PAGE), "説明");
    for (const CommandSpec& command : kCommands) EXPECT_NE(description.find(".TP\n.B " + std::string(command.name) + "\n"), std::string::npos);
}

TEST(OptionTable, HelpNamesEveryOptionWithinEightyColumnsInBothLanguages) {
    for (const Language language : {Language::English, Language::Japanese}) {
        const CliRun help = runCli({"--help"}, false, "", language);
        for (const OptionSpec& option : kOptions) EXPECT_NE(help.out.find(option.name), std::string::npos) << option.name;
        std::istringstream lines(help.out);
        // Columns, not bytes: a kana or kanji takes three bytes in UTF-8, so the string's size
        // says nothing about the width.
        for (std::string line; std::getline(lines, line);) EXPECT_LE(displayWidth(line), 80) << line;
    }
}

TEST(OptionTable, CompletionOffersEachCommandsOptionsAndNoOther) {
    for (const CommandSpec& command : kCommands) {
        std::istringstream offered(runCli({"--complete", std::string(command.name), "--"}).out);
        std::vector<std::string> names;
        // Keeps the name alone, cut at an equals sign or a tab; a line with neither is kept whole.
        for (std::string line; std::getline(offered, line);) names.push_back(line.substr(0, line.find_first_of("=\t")));
        for (const OptionSpec& option : kOptions) {
            const bool offers = std::find(names.begin(), names.end(), option.name) != names.end();
            // Fails both ways: when an option of the command is not offered, and when one of
            // another command is. --help and --version are expected here too, although a synopsis
            // leaves them out.
            EXPECT_EQ(offers, option.command.empty() || option.command == command.name) << command.name << ' ' << option.name;
        }
    }
}

// A value each kind of option takes.
std::vector<std::string> givenWithAValue(const OptionSpec& option) {
    // The value has to be valid as well as present, because the caller expects status 0: the least
    // number is in range, the name is in the roster, and - reads the standard input that the
    // caller supplies. A single choice such as "level" has no space, so find gives npos and substr
    // takes the whole text.
    std::vector<std::string> words{std::string(option.name)};
    switch (option.value) {
        case OptionValue::None: break;
        case OptionValue::Number: words.push_back(std::to_string(option.least)); break;
        case OptionValue::Name:
        case OptionValue::Names: words.emplace_back("ヴィシュヌ"); break;
        case OptionValue::File: words.emplace_back("-"); break;
        case OptionValue::Choice: words.emplace_back(option.choices.substr(0, option.choices.find(' '))); break;
    }
    return words;
}

TEST(OptionTable, EveryRowIsParsedWithItsCommand) {
    // A kept party, for the option that reads it.
    const std::string kept = testOwnPath("kept-party");
    // The temporary stream is closed at the end of this statement, so the names are on disk before
    // the first run reads them.
    std::ofstream(kept) << "ヴィシュヌ\n";
    for (const OptionSpec& option : kOptions) {
        // The options that go with any command are tried with plan; those of recipes and demons
        // replace the command below. The two demons after トール make it in one fusion, so there is
        // an answer to print.
        std::vector<std::string> args{"plan", "トール", "ヴィシュヌ", "ティング・カット"};
        if (option.command == "recipes") args = {"recipes", "トール"};
        if (option.command == "demons") args = {"demons"};
        // Counted against the party only.
        if (option.store == OptionStore(&Invocation::missing)) args.insert(args.end(), {"--have", "ヴィシュヌ"});
        const std::vector<std::string> given = givenWithAValue(option);
        args.insert(args.end(), given.begin(), given.end());
        // The one standard input serves --have-file and --party alike; runs that do not ask for it
        // ignore it.
        const CliRun run = runCli(args, false, "ヴィシュヌ\n", Language::English, kept);
        EXPECT_EQ(run.status, 0) << ::testing::PrintToString(args) << run.err;
        EXPECT_NE(run.out, "") << ::testing::PrintToString(args);
    }
    std::remove(kept.c_str());
}

}  // namespace
