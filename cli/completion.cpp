#include "cli/completion.h"

#include <string_view>
#include <vector>

#include "cli/options.h"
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

void writeCompletions(std::ostream& out, std::span<const std::string> typed) {
    const std::string current = typed.empty() ? std::string() : typed.back();
    const std::span<const std::string> before = typed.empty() ? typed : typed.first(typed.size() - 1);
    const CommandSpec* command = before.empty() ? nullptr : commandNamed(before.front());
    const OptionSpec* valueOf = before.empty() ? nullptr : optionNamed(before.back());
    std::vector<std::string> candidates;
    if (before.empty()) {
        for (const CommandSpec& known : kCommands) candidates.emplace_back(known.name);
        candidates.insert(candidates.end(), {"--help", "--version"});
    } else if (current.starts_with("-")) {
        for (const OptionSpec& option : kOptions)
            if (option.command.empty() || (command != nullptr && option.command == command->name))
                candidates.push_back(std::string(option.name) + (option.value == OptionValue::Choice && option.name == "--color" ? "=" : ""));
        candidates.emplace_back("--help");
    } else if (valueOf != nullptr && valueOf->value == OptionValue::Choice) {
        for (std::string_view rest = valueOf->choices; !rest.empty();) {
            const std::size_t space = rest.find(' ');
            candidates.emplace_back(rest.substr(0, space));
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        }
    } else if (valueOf != nullptr && (valueOf->value == OptionValue::Number || valueOf->value == OptionValue::File)) {
        // A number or a file: nothing of ours to offer.
    } else if (command != nullptr && command->name == "demons") {
        for (RaceId race = 0; race < kRaceEnd; ++race) candidates.emplace_back(RaceNames[race]);
    } else if (command != nullptr) {
        for (const DemonId demon : allDemons()) candidates.emplace_back(nameOf(demon));
    }
    for (const std::string& candidate : candidates)
        if (fits(candidate, current)) out << candidate << '\n';
}
