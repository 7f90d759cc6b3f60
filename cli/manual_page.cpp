#include "cli/manual_page.h"

#include <string>
#include <vector>

#include "cli/help_text.h"
#include "cli/options.h"
#include "names/utf8.h"

namespace {

// roff reads a bare '-' as a hyphen, not the minus an option is typed with.
std::string roff(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '-') out += '\\';
        out += c;
    }
    return out;
}

bool ofSeveralChoices(const OptionSpec& option) {
    return option.value == OptionValue::Choice && option.choices.find(' ') != std::string_view::npos;
}

std::string_view valueOf(const OptionSpec& option, bool japanese) { return japanese ? option.valueJapanese : option.valueEnglish; }

std::string synopsisOf(const OptionSpec& option, bool japanese) {
    const std::string name = roff(option.name);
    const std::string again = option.repeats ? "..." : "";
    const std::string value(valueOf(option, japanese));
    if (option.value == OptionValue::None) return ".RB [ " + name + " ]" + again + "\n";
    if (option.value == OptionValue::Choice && !ofSeveralChoices(option)) return ".RB [ \"" + name + " " + std::string(option.choices) + "\" ]\n";
    if (ofSeveralChoices(option)) return ".RB [ " + name + "= \\fI" + value + "\\fR ]" + again + "\n";
    return ".RB [ " + name + "\n.IR " + value + " ]" + again + "\n";
}

// The options that answer alone, as "--help | --version".
std::string answeringAlone() {
    std::string out;
    for (const OptionSpec& option : kOptions)
        if (answersAlone(option)) out += (out.empty() ? "" : " \" | \" ") + roff(option.name);
    return out;
}

std::string synopsis(bool japanese) {
    std::string out;
    for (const CommandSpec& command : kCommands) {
        out += ".B ketrim-cli " + std::string(command.name) + "\n.I \"" +
               roff(japanese ? command.operandsJapanese : command.operandsEnglish) + "\"\n";
        for (const OptionSpec& option : kOptions)
            if (inSynopsisOf(option, command.name)) out += synopsisOf(option, japanese);
        out += ".br\n";
    }
    return out + ".B ketrim-cli\n.BR " + answeringAlone() + "\n";
}

std::string heading(const OptionSpec& option, bool japanese) {
    const std::string name = roff(option.name);
    const std::string value(valueOf(option, japanese));
    if (!option.shortName.empty()) return ".BR " + name + " \", \" " + roff(option.shortName);
    if (option.value == OptionValue::None) return ".B " + name;
    if (option.value == OptionValue::Choice && !ofSeveralChoices(option)) return ".B " + name + " " + std::string(option.choices);
    if (ofSeveralChoices(option)) return ".BI " + name + "= " + value;
    return ".BI " + name + " \" " + value + "\"";
}

// A text of the tables' help as one paragraph: its lines joined, with no
// space where Japanese runs on, ending as a sentence.
std::string paragraph(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\n') {
            out += text[at];
            continue;
        }
        const bool runsOn = at > 0 && static_cast<unsigned char>(text[at - 1]) >= 0x80 && at + 1 < text.size() &&
                            static_cast<unsigned char>(text[at + 1]) >= 0x80;
        if (!runsOn) out += ' ';
    }
    if (out.size() < 3 || out.compare(out.size() - 3, 3, "。") != 0) out += "。";
    return roff(out);
}

std::string options(bool japanese) {
    std::string out;
    for (const OptionSpec& option : kOptions) {
        out += ".TP\n" + heading(option, japanese) + "\n";
        if (japanese) out += paragraph(std::string(option.helpJapanese) + rangeOf(option, Language::Japanese)) + "\n";
        else out += std::string(option.manual) + "\n";
    }
    return out;
}

std::string commands() {
    std::string out;
    for (const CommandSpec& command : kCommands) out += ".TP\n.B " + std::string(command.name) + "\n" + paragraph(command.helpJapanese) + "\n";
    return out;
}

std::string exitStatuses(bool japanese) {
    std::string out;
    for (const ExitStatusSpec& exit : kExitStatuses)
        out.append(".TP\n.B ").append(std::to_string(exit.status)).append("\n").append(japanese ? paragraph(exit.japanese) : std::string(exit.manual)) += '\n';
    return out;
}

bool isWide(char32_t c) { return c >= 0x2e80; }

// Japanese punctuation and small kana that no line may start with.
bool startsNoLine(char32_t c) {
    return std::u32string_view(U"、。，．・：；？！）」』】〕ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ").find(c) != std::u32string_view::npos;
}

// A line's length as mandoc measures it: a character beyond ASCII read as
// its escape, \[uXXXX].
std::size_t measured(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        length += byte < 0x80 ? 1 : byte >= 0xc0 ? 8 : 0;
    }
    return length;
}

// A text line cut at its spaces (roff reads a line's end as one) into lines
// within 80 bytes as mandoc measures them, or without a space where a run of
// Japanese is longer.
std::string wrapped(const std::string& line) {
    std::string out;
    std::size_t lineStart = 0;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view word(line.data() + at, end - at);
        if (measured(std::string_view(out).substr(lineStart)) + measured(word) > 80 && out.size() > lineStart) {
            out.back() = '\n';
            lineStart = out.size();
        }
        out.append(word);
        if (end < line.size()) out += ' ';
        at = end + 1;
    }
    return out;
}

// Every filled text line with a break point (\:) between two wide characters.
// Filled text lines of Japanese that run on, one ending and the next
// starting with a wide character, joined: roff would put a space between them.
std::vector<std::string> linesRunOn(const std::string& page) {
    std::vector<std::string> lines;
    bool runsOn = false;
    bool filled = true;
    std::size_t at = 0;
    while (at <= page.size()) {
        const std::size_t end = std::min(page.find('\n', at), page.size());
        const std::string line = page.substr(at, end - at);
        if (line == ".nf" || line == ".fi") filled = line == ".fi";
        const bool text = filled && !line.empty() && line[0] != '.';
        const std::u32string points = codePointsOf(line);
        if (runsOn && text && isWide(points.front())) lines.back() += line;
        else lines.push_back(line);
        runsOn = text && isWide(codePointsOf(lines.back()).back());
        at = end + 1;
    }
    return lines;
}

std::string breakableBetweenWideCharacters(const std::string& page) {
    std::string out;
    bool filled = true;
    for (const std::string& line : linesRunOn(page)) {
        if (!out.empty()) out += '\n';
        if (line == ".nf" || line == ".fi") filled = line == ".fi";
        // Lines not filled are shown as they stand.
        if (!filled || line.empty() || line[0] == '.') {
            out += line;
            continue;
        }
        std::string breakable;
        char32_t previous = 0;
        for (const char32_t c : codePointsOf(line)) {
            if (isWide(previous) && isWide(c) && !startsNoLine(c)) breakable += "\\:";
            breakable += utf8Of(std::u32string_view(&c, 1));
            previous = c;
        }
        out += wrapped(breakable);
    }
    return out;
}

void replace(std::string& page, std::string_view mark, const std::string& text) {
    const std::size_t at = page.find(mark);
    if (at != std::string::npos) page.replace(at, mark.size() + 1, text);
}

}  // namespace

std::string manualPage(std::string_view pageTemplate, Language language) {
    const bool japanese = language == Language::Japanese;
    std::string page(pageTemplate);
    replace(page, "{{SYNOPSIS}}", synopsis(japanese));
    replace(page, "{{COMMANDS}}", commands());
    replace(page, "{{OPTIONS}}", options(japanese));
    replace(page, "{{EXIT_STATUS}}", exitStatuses(japanese));
    return japanese ? breakableBetweenWideCharacters(page) : page;
}
