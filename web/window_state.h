#pragma once

#include "analysis/recording_view.h"
#include "report/json_writer.h"

// What the window shows, as the page's script and its tests read it: one
// JSON object of the three lists (rows and selected row) and the two boxes.
void writeWindowState(JsonWriter& out, const RecordingView& window);
