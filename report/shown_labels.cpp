/*
 * Builds the labels of all demons in one table on first use and serves them by demon index from
 * then on. The references handed out point into that static table, so callers need not copy them.
 */
#include "report/shown_labels.h"

#include <array>

namespace {

using ShownLabels = std::array<ShownLabel, kDemonIndexCount>;

const ShownLabels& everyShownLabel() {
    static const ShownLabels labels = [] {
        ShownLabels made{};
        for (const DemonId each : allDemons()) {
            ShownLabel& label = made[demonIndexOf(each)];
            label.text = labelOf(each);
            if (labelledLevelOf(each) != levelOf(each)) label.text += " (" + std::to_string(levelOf(each)) + ")";
            label.level = levelOf(each);
        }
        return made;
    }();
    return labels;
}

}  // namespace

const ShownLabel& shownLabel(DemonId demon) { return everyShownLabel()[demonIndexOf(demon)]; }

// `demonIndex` must be below kDemonIndexCount, the size of the table.
const ShownLabel& shownLabelAt(std::size_t demonIndex) { return everyShownLabel()[demonIndex]; }

std::string joinedLabels(std::span<const DemonId> demons, std::string_view separator) {
    std::string joined;
    for (const DemonId demon : demons) {
        // No separator goes before the first label, and no demons give an empty string.
        if (!joined.empty()) joined += separator;
        joined += shownLabel(demon).text;
    }
    return joined;
}
