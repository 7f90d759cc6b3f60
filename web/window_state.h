#pragma once

#include <ostream>

#include "analysis/recording_view.h"

// What the window shows, as the page's script and its tests read it: one
// JSON object of the three lists (rows and selected row) and the two boxes.
void writeWindowState(std::ostream& out, const RecordingView& window);
