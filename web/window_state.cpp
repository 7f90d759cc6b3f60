#include "web/window_state.h"

#include <string>

#include "report/json_output.h"

namespace {

void writeList(TextSink& out, const RecordingView& window, FusionList list) {
    const RecordingView::List& kept = window.list(list);
    out.write("{\"rows\": [");
    for (std::size_t k = 0; k < kept.rows.size(); ++k) {
        if (k > 0) out.write(", ");
        writeJsonString(out, kept.rows[k]);
    }
    out.write("], \"selected\": " + std::to_string(kept.selected) + "}");
}

}  // namespace

void writeWindowState(TextSink& out, const RecordingView& window) {
    out.write("{\"targetDemons\": ");
    writeList(out, window, FusionList::TargetDemons);
    out.write(", \"raceCombos\": ");
    writeList(out, window, FusionList::RaceCombos);
    out.write(", \"demonCombos\": ");
    writeList(out, window, FusionList::DemonCombos);
    out.write(", \"sumMax\": ");
    writeJsonString(out, window.box(BoundBox::SumMax));
    out.write(", \"sumMin\": ");
    writeJsonString(out, window.box(BoundBox::SumMin));
    out.write("}");
}
