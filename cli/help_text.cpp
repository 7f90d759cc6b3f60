/*
 * Builds the help in English and Japanese from the tables of commands, options and exit statuses,
 * so a new row there appears here without further work. The full text joins a synopsis per
 * command, each command's description with its own options, the shared options and the closing
 * notes; the help for one command reuses the same pieces. Alignment is measured with displayWidth
 * and not in bytes, because a Japanese character takes several bytes.
 */
#include "cli/help_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cli/options.h"
#include "names/utf8.h"

namespace {

// Only the synopsis is wrapped to this width; help texts keep the line breaks written in the
// tables.
constexpr int kColumns = 80;

// The lines of a text, each after `indent`; the first after `first` instead.
std::string indented(std::string_view text, std::string_view first, int indent) {
    // The loop runs while at is at most the size, so empty text still gives one line holding just
    // the lead. A text that ends in a newline gives a last line of bare indent, so table texts
    // should not end in one.
    std::string out;
    std::size_t at = 0;
    for (bool firstLine = true; at <= text.size(); firstLine = false) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        out += firstLine ? std::string(first) : std::string(static_cast<std::size_t>(indent), ' ');
        out.append(text.substr(at, end - at)) += '\n';
        at = end + 1;
    }
    return out;
}

std::string padded(std::string text, int width) {
    // Text already wider than the column is returned as it is, because a negative count is raised
    // to 0.
    text.append(static_cast<std::size_t>(std::max(0, width - displayWidth(text))), ' ');
    return text;
}

std::string optionWithValue(const OptionSpec& option, bool japanese) {
    const std::string_view value = japanese ? option.valueJapanese : option.valueEnglish;
    if (value.empty()) return std::string(option.name);
    // An option of several choices is written as --color=WHEN.
    const bool choices = option.value == OptionValue::Choice && option.choices.find(' ') != std::string_view::npos;
    return std::string(option.name) + (choices ? "=" : " ") + std::string(value);
}

std::string helpOf(const OptionSpec& option, bool japanese) {
    return std::string(japanese ? option.helpJapanese : option.helpEnglish) +
           rangeOf(option, japanese ? Language::Japanese : Language::English);
}

// The options of one command (or of every command, for ""), aligned.
std::string optionLines(std::string_view command, int indent, bool japanese) {
    // A first pass finds the widest option with its value and adds a gap of two columns; the
    // second pass pads every option to that width so the descriptions line up.
    int width = 0;
    for (const OptionSpec& option : kOptions)
        if (option.command == command) width = std::max(width, displayWidth(optionWithValue(option, japanese)) + 2);
    std::string out;
    for (const OptionSpec& option : kOptions)
        if (option.command == command)
            out += indented(helpOf(option, japanese), std::string(static_cast<std::size_t>(indent), ' ') + padded(optionWithValue(option, japanese), width),
                            indent + width);
    return out;
}

// "ketrim-cli plan TARGET NAME... [--level N] ...", wrapped within kColumns.
std::string synopsis(const CommandSpec& command, std::string_view lead, bool japanese) {
    // The operands are the first word, so they always stand on the first line, before any option.
    std::vector<std::string> words{std::string(japanese ? command.operandsJapanese : command.operandsEnglish)};
    for (const OptionSpec& option : kOptions)
        if (inSynopsisOf(option, command.name)) {
            // An option with a single choice shows that choice itself, since a placeholder would
            // hide the only word it takes.
            const std::string value = option.value == OptionValue::Choice && option.choices.find(' ') == std::string_view::npos
                                          ? std::string(option.name) + " " + std::string(option.choices)
                                          : optionWithValue(option, japanese);
            words.push_back("[" + value + "]" + (option.repeats ? "..." : ""));
        }
    // Wrapped lines are indented by the width of this start, so they continue under the operands.
    const std::string start = std::string(lead) + "ketrim-cli " + std::string(command.name) + " ";
    const int indent = displayWidth(start);
    std::string out = start;
    int column = indent;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const int width = displayWidth(words[k]);
        // The 1 is the space before the word. At column 70 a word of 9 ends at 80 and stays, while
        // one of 10 would reach 81 and moves to the next line. Words are not split, so a very wide
        // one may still run over.
        if (k > 0 && column + 1 + width > kColumns) {
            out += '\n' + std::string(static_cast<std::size_t>(indent), ' ');
            column = indent;
        } else if (k > 0) {
            out += ' ';
            ++column;
        }
        out += words[k];
        column += width;
    }
    return out + '\n';
}

// How names are read, and what the help lists last.
std::string closing(bool japanese) {
    std::string help = japanese ? "\n"
                                  "名前は悪魔の名前 (トール) かラベル (LV58トール)、または当てはまる悪魔が\n"
                                  "1体だけのときはその先頭部分です。全角・半角・ひらがなは区別しません\n"
                                  "(ＬＶ５８トール、ﾄｰﾙ、とーる)。種族は種族名か読み、またはその先頭部分です\n"
                                  "(鬼神、きしん)。ラベルのレベルが合体で数えるレベルと違う悪魔には、\n"
                                  "数えるレベルを添えます: LV84ヴィシュヌ (85)。\n"
                                  "数は10進の数字で、先頭の 0 はあってもなくても同じです (07 は 7)。\n"
                                  "終了コード:\n"
                                : "\n"
                                  "A NAME is a demon's name (トール) or label (LV58トール), or the start of either\n"
                                  "if only one demon has it; full-width, half-width and hiragana read alike\n"
                                  "(ＬＶ５８トール, ﾄｰﾙ, とーる). A RACE is a race name or its reading, or the\n"
                                  "start of either (鬼神, きしん). Where a label shows another level than fusion\n"
                                  "counts, the counted one stands beside it: LV84ヴィシュヌ (85).\n"
                                  "Numbers are decimal digits, with or without leading zeros (07 is 7).\n"
                                  "Exit status:\n";
    // The indent of 5 is two spaces, a one-digit status and two more spaces; a status of two
    // digits would need a wider one.
    for (const ExitStatusSpec& exit : kExitStatuses)
        help += indented(japanese ? exit.japanese : exit.english, "  " + std::to_string(exit.status) + "  ", 5);
    return help;
}

std::string_view usageLead(bool japanese) { return japanese ? "使い方: " : "usage: "; }

std::string commandPart(const CommandSpec& command, bool japanese) {
    // Descriptions start at column 11, after the padded command name, and the command's options
    // are set two columns deeper.
    return indented(japanese ? command.helpJapanese : command.helpEnglish, padded("  " + std::string(command.name), 11), 11) +
           optionLines(command.name, 13, japanese);
}

std::string makeHelp(bool japanese) {
    // Blanks as wide as the usage lead, so that later commands line up under the first.
    const std::string under(static_cast<std::size_t>(displayWidth(usageLead(japanese))), ' ');
    std::string help;
    // The text is still empty only for the first command, so that one alone gets the usage lead.
    for (const CommandSpec& command : kCommands) help += synopsis(command, help.empty() ? usageLead(japanese) : under, japanese);
    help += under + "ketrim-cli";
    std::string_view between = " ";
    // Lists the options that work without a command on one line; the separator is a space before
    // the first and a bar before the others.
    for (const OptionSpec& option : kOptions)
        if (answersAlone(option)) {
            help.append(between).append(option.name);
            between = " | ";
        }
    help += "\n\n";
    for (const CommandSpec& command : kCommands) help += commandPart(command, japanese);
    // The empty command name selects the options shared by every command.
    return help + optionLines("", 2, japanese) + closing(japanese);
}

}  // namespace

std::string_view helpText(Language language) {
    // Both languages are built on the first call and kept until the program ends, so the returned
    // view does not dangle.
    static const std::string english = makeHelp(false);
    static const std::string japanese = makeHelp(true);
    return language == Language::Japanese ? japanese : english;
}

std::string rangeOf(const OptionSpec& option, Language language) {
    if (option.value != OptionValue::Number) return "";
    const bool japanese = language == Language::Japanese;
    std::string range = " (" + std::to_string(option.least) + (japanese ? "〜" : " to ") + std::to_string(option.most);
    // A default of 0 is taken to mean that there is none to mention.
    if (option.byDefault != 0) range += (japanese ? "、既定 " : ", default ") + std::to_string(option.byDefault);
    return range + ")";
}

std::string commandHelpText(Language language, const CommandSpec& command) {
    const bool japanese = language == Language::Japanese;
    // Built anew on each call and returned by value, unlike the full help.
    return synopsis(command, usageLead(japanese), japanese) + "\n" + commandPart(command, japanese) + optionLines("", 2, japanese) +
           closing(japanese);
}
