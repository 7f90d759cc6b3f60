#include "web/window_state.h"

#include "cli/json_output.h"

namespace {

void writeList(std::ostream& out, const RecordingView& window, FusionList list) {
    const RecordingView::List& kept = window.list(list);
    out << "{\"rows\": [";
    for (std::size_t k = 0; k < kept.rows.size(); ++k) {
        if (k > 0) out << ", ";
        writeJsonString(out, kept.rows[k]);
    }
    out << "], \"selected\": " << kept.selected << '}';
}

}  // namespace

void writeWindowState(std::ostream& out, const RecordingView& window) {
    out << "{\"targetDemons\": ";
    writeList(out, window, FusionList::TargetDemons);
    out << ", \"raceCombos\": ";
    writeList(out, window, FusionList::RaceCombos);
    out << ", \"demonCombos\": ";
    writeList(out, window, FusionList::DemonCombos);
    out << ", \"sumMax\": ";
    writeJsonString(out, window.box(BoundBox::SumMax));
    out << ", \"sumMin\": ";
    writeJsonString(out, window.box(BoundBox::SumMin));
    out << '}';
}
