#pragma once

#include "classlib/wnd.h"

// A label wraps its text into the lines its width allows, and at some fonts
// and scalings those lines need more height than the template gives it.
// Where nothing lies below a label, it grows to show them whole.
void fitWrappedLabels(CWnd& dialog);
