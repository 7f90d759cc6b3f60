/*
 * Linear searches of the two tables in cli/options.h; each returns a pointer to the table's own
 * row, or null when none matches.
 */
#include "cli/options.h"

const OptionSpec* optionNamed(std::string_view name) {
    // The test for an empty short name keeps an empty argument from matching the options that have
    // none.
    for (const OptionSpec& option : kOptions)
        if (option.name == name || (!option.shortName.empty() && option.shortName == name)) return &option;
    return nullptr;
}

const CommandSpec* commandNamed(std::string_view name) {
    for (const CommandSpec& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}
