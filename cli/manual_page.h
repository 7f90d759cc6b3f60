#pragma once

#include <string>
#include <string_view>

#include "report/words.h"

// A manual page in one language: its SYNOPSIS, its commands, OPTIONS and
// EXIT STATUS made from the tables, put where the template says {{SYNOPSIS}},
// {{COMMANDS}}, {{OPTIONS}} and {{EXIT_STATUS}}. A Japanese page may break a
// line between any two wide characters, as Japanese is written without spaces.
std::string manualPage(std::string_view pageTemplate, Language language);
