#pragma once

#include <windows.h>

#include <string>

#include "harness/dialog_text.h"

// Whether a text shows whole: the ink on screen is as wide and as high as
// the same text drawn unclipped in the dialog's font.

// Of one control, its text drawn in `font` in a rectangle `textAreaWidth`
// wide (0: a single line). A push button's frame is no text: only the ink
// inside `inset` counts.
void expectWhole(HWND control, const std::wstring& text, const DialogFont& font, int textAreaWidth, int inset = 0);

// Of every static control and button of the dialog that shows a text.
void expectChildTextsWhole(HWND dialog, const DialogFont& font);
