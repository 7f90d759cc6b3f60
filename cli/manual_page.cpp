#include "cli/manual_page.h"

#include "cli/options.h"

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

std::string synopsisOf(const OptionSpec& option) {
    const std::string name = roff(option.name);
    const std::string again = option.repeats ? "..." : "";
    if (option.value == OptionValue::None) return ".RB [ " + name + " ]" + again + "\n";
    if (option.value == OptionValue::Choice && !ofSeveralChoices(option)) return ".RB [ \"" + name + " " + std::string(option.choices) + "\" ]\n";
    if (ofSeveralChoices(option)) return ".RB [ " + name + "= \\fI" + std::string(option.valueEnglish) + "\\fR ]" + again + "\n";
    return ".RB [ " + name + "\n.IR " + std::string(option.valueEnglish) + " ]" + again + "\n";
}

std::string synopsis() {
    std::string out;
    for (const CommandSpec& command : kCommands) {
        out += ".B ketrim-cli " + std::string(command.name) + "\n.I \"" + roff(command.operandsEnglish) + "\"\n";
        for (const OptionSpec& option : kOptions)
            if (inSynopsisOf(option, command.name)) out += synopsisOf(option);
        out += ".br\n";
    }
    return out + ".B ketrim-cli\n.BR \\-\\-help \" | \" \\-\\-version\n";
}

std::string heading(const OptionSpec& option) {
    const std::string name = roff(option.name);
    if (!option.shortName.empty()) return ".BR " + name + " \", \" " + roff(option.shortName);
    if (option.value == OptionValue::None) return ".B " + name;
    if (option.value == OptionValue::Choice && !ofSeveralChoices(option)) return ".B " + name + " " + std::string(option.choices);
    if (ofSeveralChoices(option)) return ".BI " + name + "= " + std::string(option.valueEnglish);
    return ".BI " + name + " \" " + std::string(option.valueEnglish) + "\"";
}

std::string options() {
    std::string out;
    for (const OptionSpec& option : kOptions) out += ".TP\n" + heading(option) + "\n" + std::string(option.manual) + "\n";
    return out;
}

void replace(std::string& page, std::string_view mark, const std::string& text) {
    const std::size_t at = page.find(mark);
    if (at != std::string::npos) page.replace(at, mark.size() + 1, text);
}

}  // namespace

std::string manualPage(std::string_view pageTemplate) {
    std::string page(pageTemplate);
    replace(page, "{{SYNOPSIS}}", synopsis());
    replace(page, "{{OPTIONS}}", options());
    return page;
}
