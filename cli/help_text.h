#pragma once

#include <string>
#include <string_view>

#include "cli/options.h"
#include "report/words.h"

// What --help prints: every command, or after a command that command only.
std::string_view helpText(Language language);
std::string commandHelpText(Language language, const CommandSpec& command);

// " (1 to 99)", " (1 to 6, default 4)" where the option is a number; empty
// for any other.
std::string rangeOf(const OptionSpec& option, Language language);
