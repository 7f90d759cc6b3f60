#pragma once

#include <string_view>

#include "report/words.h"

// What --help prints.
std::string_view helpText(Language language);
