#pragma once

#include "analysis/recording_view.h"
#include "report/text_sink.h"

// What the window shows, as the page's script and its tests read it: one
// JSON object of the three lists (rows and selected row) and the two boxes.
void writeWindowState(TextSink& out, const RecordingView& window);
