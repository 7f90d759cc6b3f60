#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "harness/picture.h"

// Which face a window's text is drawn in, found the way a person would find
// it: by comparing what the screen shows with the same text drawn in each
// installed face, never by working out which face the program should take.

// Every installed face of the Japanese character set, once each, the faces
// for vertical writing left out.
std::vector<std::wstring> japaneseFaces();

// What a control shows of its text: its pixels, where in them the text
// stands, and how the control lays the text out.
struct ShownText {
    std::wstring text;
    Picture picture;
    RECT area{};
    UINT format = 0;
    int width = 0;  // of the text's rectangle; 0 for a single line
};
ShownText shownTextOf(HWND control, int dpi);

// How alike the shown text is to the same text drawn in `font`.
double likenessIn(const ShownText& shown, HFONT font);

// The installed Japanese face that draws the control's text most alike what
// it shows, at the dialogs' size, and how alike.
struct FaceMatch {
    std::wstring face;
    double likeness = 0;
};
FaceMatch faceShownIn(HWND control);

// The dialog's static control or button that shows `text`.
HWND controlShowing(HWND dialog, const std::wstring& text);

// The face the dialog's texts are drawn in, read off its caption `text`.
std::wstring faceOfDialog(HWND dialog, const std::wstring& caption);
