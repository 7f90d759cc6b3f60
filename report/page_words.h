#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/words.h"

// The page's own sentences beyond the answers': what its views say of the
// player's actions and the heads of their tables, each by a key the page
// reads them by.
std::vector<std::pair<std::string_view, std::string>> pageSentences(const Words& words);

// "LV58トール: demon combinations 398", the count of rows a recipes answer shows.
std::string rowsLine(const Words& words, std::string_view label, std::size_t rows);

// "LV58トール: recipes one demon short of the party 12".
std::string oneMoreLine(const Words& words, std::string_view label, std::size_t rows);

// How near the party is to a demon it lacks: the fewest fusions of a plan
// that makes it, or none within `maxFusions`.
std::string lackedPlanLine(const Words& words, std::optional<int> fusions, int maxFusions);
