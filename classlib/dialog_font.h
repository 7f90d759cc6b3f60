#pragma once

#include <windows.h>

#include <string>

#include "classlib/dialog_template.h"

// The face to lay a dialog out in so that its texts show with glyphs and
// whole: `earlier`, the face of an earlier dialog, where it does so, so that
// the program's dialogs look alike; else the template's own face where the
// font made from it has every glyph and every text fits its control at that
// face's base units; otherwise the first face that does so among those the
// font mapper gives for the template's character set, asked for the
// template's face and then for the usual faces of Japanese user interfaces,
// and the installed faces of that character set, faces made for Japanese
// first, then proportional faces. Where none fits, the first that has the
// glyphs; the template's face when none has.
std::wstring faceForDialog(const DialogTemplate& dialog, const std::wstring& earlier);

// The dialog manager's base units for the font selected into `dc`: the
// average width of the Latin letters, rounded, and the font's height.
SIZE dialogBaseUnits(HDC dc);

// Whether the font has a glyph for every character of the text.
bool fontHasGlyphs(HFONT font, const std::wstring& text);
