#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Pixels as a person sees them: what the screen shows of a window, and text
// drawn by the tests themselves to compare it with.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // rows from the top

    COLORREF at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The screen's pixels in a rectangle of screen coordinates.
Picture screenPicture(const RECT& screen);
// What the screen shows of a window's client area, or of the whole window.
// The client picture is taken once painting has settled: the program paints
// in its own time, and the display shows it in its own time after that.
Picture clientPicture(HWND window);
Picture windowPicture(HWND window);

// `text` drawn in black on white by DrawText with `format`, in a rectangle
// `width` pixels wide (0: as wide as it needs) and high enough for it all.
Picture drawnText(const std::wstring& text, HFONT font, UINT format, int width = 0);

// The box around every pixel that stands out from the background.
struct Ink {
    int left = 0;
    int top = 0;
    int right = 0;  // exclusive
    int bottom = 0;
    bool any() const { return right > left; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};
// Within `area` of the picture (all of it when empty); the background is
// the colour most of the area's pixels have.
Ink inkOf(const Picture& picture, RECT area = {});

// How alike the ink of two pictures is, each cut to its ink and laid on the
// other at the top left: the pixels inked in both over those inked in either.
// Text drawn in boxes instead of glyphs scores far below the same text.
double inkLikeness(const Picture& a, RECT areaOfA, const Picture& b);

bool writeBitmap(const wchar_t* path, const Picture& picture);
