#include "cli/completion.h"

#include <string_view>
#include <vector>

#include "names/demon_names.h"
#include "names/utf8.h"

namespace {

struct CommandOptions {
    std::string_view command;
    std::vector<std::string_view> options;
};

const std::vector<std::string_view> kEveryCommand = {"--json", "--color=", "--help"};
const CommandOptions kCommands[] = {
    {"recipes", {"--two", "--three", "--max-level", "--with", "--without", "--have", "--sort", "--limit"}},
    {"fuse", {}},
    {"demons", {}},
    {"plan", {"--level", "--max-fusions", "--plans", "--party"}},
};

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
    std::vector<std::string> candidates;
    const CommandOptions* command = nullptr;
    for (const CommandOptions& known : kCommands)
        if (!before.empty() && before.front() == known.command) command = &known;

    if (before.empty()) {
        for (const CommandOptions& known : kCommands) candidates.emplace_back(known.command);
        candidates.insert(candidates.end(), {"--help", "--version"});
    } else if (current.starts_with("-")) {
        for (const std::string_view option : kEveryCommand) candidates.emplace_back(option);
        if (command != nullptr)
            for (const std::string_view option : command->options) candidates.emplace_back(option);
    } else if (before.back() == "--sort") {
        candidates.emplace_back("level");
    } else if (before.back() == "--color") {
        candidates.insert(candidates.end(), {"auto", "always", "never"});
    } else if (before.back() == "--party" || before.back() == "--max-level" || before.back() == "--limit" ||
               before.back() == "--level" || before.back() == "--max-fusions" || before.back() == "--plans") {
        // A file or a number: nothing of ours to offer.
    } else if (command != nullptr && command->command == "demons") {
        for (RaceId race = 0; race < kRaceEnd; ++race) candidates.emplace_back(RaceNames[race]);
    } else if (command != nullptr) {
        for (const DemonId demon : allDemons()) candidates.emplace_back(nameOf(demon));
    }
    for (const std::string& candidate : candidates)
        if (fits(candidate, current)) out << candidate << '\n';
}
