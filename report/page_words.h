#pragma once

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

// "level total 110", on the edge from a fusion to its materials in a plan's tree.
std::string planEdgeLine(const Words& words, int total);
