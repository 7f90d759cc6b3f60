#pragma once

#include <string>
#include <string_view>

#include "cli/options.h"
#include "report/words.h"

// What --help prints: every command, or after a command that command only.
std::string_view helpText(Language language);
std::string commandHelpText(Language language, const CommandSpec& command);
