/*
 * Turns the recorded window into nested JSON on the caller's writer, so the order of calls fixes
 * the order of keys.
 */
#include "web/window_state.h"

namespace {

// Fills in the value for a key the caller has just written; an empty list still gives "rows" an
// empty array.
void writeList(JsonWriter& out, const RecordingView& window, FusionList list) {
    const RecordingView::List& kept = window.list(list);
    out.beginObject().key("rows").beginArray();
    for (const std::string& row : kept.rows) out.string(row);
    out.endArray().key("selected").number(kept.selected).endObject();
}

}  // namespace

void writeWindowState(JsonWriter& out, const RecordingView& window) {
    out.beginObject().key("targetDemons");
    writeList(out, window, FusionList::TargetDemons);
    out.key("raceCombos");
    writeList(out, window, FusionList::RaceCombos);
    out.key("demonCombos");
    writeList(out, window, FusionList::DemonCombos);
    out.key("sumMax").string(window.box(BoundBox::SumMax)).key("sumMin").string(window.box(BoundBox::SumMin));
    // The line is left open: the caller ends it.
    out.endObject();
}
