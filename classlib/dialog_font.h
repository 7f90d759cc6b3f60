#pragma once

#include <windows.h>

#include <string>

// The face to lay a dialog out in so that its texts show with glyphs: the
// template's own face where the font made from it has them all; otherwise the
// first face whose font has them among those the font mapper gives for the
// template's character set, asked for the template's face and then for the
// usual faces of Japanese user interfaces, and the installed faces of that
// character set, faces made for Japanese first, then proportional faces; the
// template's face when none has.
std::wstring faceWithGlyphs(const std::wstring& face, BYTE charset, const std::wstring& texts);

// Whether the font has a glyph for every character of the text.
bool fontHasGlyphs(HFONT font, const std::wstring& text);
