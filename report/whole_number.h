#pragma once

#include <optional>
#include <string_view>

// A whole number from `least` to `most` as a person types it: decimal digits
// only (full-width ones too), any number of leading zeros; nothing else, so
// that "4e1", "0x28", "40.5" and "" are no numbers.
std::optional<int> wholeNumberIn(std::string_view typed, int least, int most);
