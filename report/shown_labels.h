#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/roster.h"

// A label as answers show it: with the level fusion counts beside it where
// the label shows another, "LV84ヴィシュヌ (85)". Made once for every demon,
// with its width in terminal columns.
struct ShownLabel {
    std::string text;
    int level = 0;  // as fusion counts it
};

const ShownLabel& shownLabel(DemonId demon);
const ShownLabel& shownLabelAt(std::size_t demonIndex);

// The shown labels joined by `separator`.
std::string joinedLabels(std::span<const DemonId> demons, std::string_view separator);
