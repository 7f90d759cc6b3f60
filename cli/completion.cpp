#include "cli/completion.h"

#include <string_view>
#include <vector>

#include "cli/options.h"
#include "data/race_readings.h"
#include "data/roster.h"
#include "names/utf8.h"

namespace {

// Typed text fits a candidate that starts with it, compared as names are
// (とー fits トール).
bool fits(std::string_view candidate, std::string_view typed) {
    if (candidate.starts_with(typed)) return true;
    const std::u32string form = matchingForm(typed);
    return !form.empty() && matchingForm(candidate).starts_with(form);
}

}  // namespace

namespace {

// The words before the one being completed, read as the parser reads them:
// the command (the first word that is no option or option value), how many
// operands it has, and the option whose value is being typed, if any.
struct Reading {
    const CommandSpec* command = nullptr;
    std::size_t operands = 0;
    const OptionSpec* awaitingValue = nullptr;
    bool operandsOnly = false;  // after --
};

Reading readingOf(std::span<const std::string> before) {
    Reading reading;
    for (const std::string& word : before) {
        if (reading.awaitingValue != nullptr) {
            reading.awaitingValue = nullptr;
            continue;
        }
        if (!reading.operandsOnly && word == "--") {
            reading.operandsOnly = true;
        } else if (!reading.operandsOnly && word.size() >= 2 && word[0] == '-') {
            const OptionSpec* option = optionNamed(word.substr(0, word.find('=')));
            if (option != nullptr && option->value != OptionValue::None && word.find('=') == std::string::npos)
                reading.awaitingValue = option;
        } else if (reading.command == nullptr) {
            reading.command = commandNamed(word);
            if (reading.command == nullptr) reading.operands = kAnyNumber;  // no command of ours: nothing to offer
        } else {
            ++reading.operands;
        }
    }
    return reading;
}

void addChoices(std::vector<std::string>& candidates, const OptionSpec& option, std::string_view prefix) {
    for (std::string_view rest = option.choices; !rest.empty();) {
        const std::size_t space = rest.find(' ');
        candidates.push_back(std::string(prefix) + std::string(rest.substr(0, space)));
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
}

// A choice of several values is written --color=WHEN, as one word.
bool takesItsValueInTheWord(const OptionSpec& option) {
    return option.value == OptionValue::Choice && option.choices.find(' ') != std::string_view::npos;
}

}  // namespace

void writeCompletions(std::ostream& out, std::span<const std::string> typed) {
    const std::string current = typed.empty() ? std::string() : typed.back();
    const std::span<const std::string> before = typed.empty() ? typed : typed.first(typed.size() - 1);
    const Reading reading = readingOf(before);
    const CommandSpec* command = reading.command;
    std::vector<std::string> candidates;
    const std::size_t equals = current.find('=');
    const OptionSpec* valued = current.starts_with("--") && equals != std::string::npos ? optionNamed(current.substr(0, equals)) : nullptr;
    if (reading.awaitingValue != nullptr) {
        if (reading.awaitingValue->value == OptionValue::Choice) addChoices(candidates, *reading.awaitingValue, "");
        else if (reading.awaitingValue->value == OptionValue::Name || reading.awaitingValue->value == OptionValue::Names)
            for (const DemonId demon : allDemons()) candidates.emplace_back(nameOf(demon));
        // A number or a file: nothing of ours to offer.
    } else if (valued != nullptr) {
        if (valued->value == OptionValue::Choice) addChoices(candidates, *valued, current.substr(0, equals + 1));
    } else if (!reading.operandsOnly && current.starts_with("-")) {
        for (const OptionSpec& option : kOptions)
            if (option.command.empty() || (command != nullptr && option.command == command->name))
                candidates.push_back(std::string(option.name) + (takesItsValueInTheWord(option) ? "=" : ""));
        candidates.emplace_back("--help");
        if (command == nullptr) candidates.emplace_back("--version");
    } else if (command == nullptr && reading.operands == 0) {
        for (const CommandSpec& known : kCommands) candidates.emplace_back(known.name);
        candidates.insert(candidates.end(), {"--help", "--version"});
    } else if (command != nullptr && reading.operands >= command->mostOperands) {
        // Every operand given: what may follow is an option.
        for (const OptionSpec& option : kOptions)
            if (option.command.empty() || option.command == command->name)
                candidates.push_back(std::string(option.name) + (takesItsValueInTheWord(option) ? "=" : ""));
    } else if (command != nullptr && command->name == "demons") {
        for (RaceId race = 0; race < kRaceEnd; ++race) candidates.emplace_back(RaceNames[race]);
        if (!current.empty())
            for (RaceId race = 0; race < kRaceEnd; ++race) candidates.emplace_back(RaceReadings[race]);
    } else if (command != nullptr) {
        for (const DemonId demon : allDemons()) candidates.emplace_back(nameOf(demon));
        // Labels where the word starts like one.
        if (matchingForm(current).starts_with(U"lv") || matchingForm(current).starts_with(U"LV"))
            for (const DemonId demon : allDemons()) candidates.emplace_back(labelOf(demon));
    }
    for (const std::string& candidate : candidates)
        if (fits(candidate, current)) out << candidate << '\n';
}
