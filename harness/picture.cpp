/*
 * Turns screen areas and drawn text into pixel pictures, then measures, compares or saves them.
 * Screen captures and text drawn in memory both go through a compatible bitmap that readBitmap
 * converts to COLORREF pixels. inkOf finds the box around whatever stands out from the commonest
 * colour. inkLikeness aligns two such boxes and scores how far their strokes coincide, from 0 to
 * 1, so neither position nor background colour has to match.
 */
#include "harness/picture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Reads a device context's bitmap as top-down 32-bit pixels.
Picture readBitmap(HDC memory, HBITMAP bitmap, int width, int height) {
    // The negative height asks for the top row first. At 32 bits a pixel the rows need no padding,
    // so width * height values are exactly enough.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> raw(static_cast<std::size_t>(width) * height);
    ::GetDIBits(memory, bitmap, 0, height, raw.data(), &info, DIB_RGB_COLORS);
    Picture picture{width, height, {}};
    picture.pixels.reserve(raw.size());
    // The bitmap has red in the high byte and COLORREF has it in the low one: 0x00FF8000 becomes
    // 0x000080FF.
    for (const DWORD pixel : raw) picture.pixels.push_back(RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF));
    return picture;
}

// The largest gap in one channel, not a sum: white against (200, 200, 200) is 55.
int difference(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

}  // namespace

// Copies what the screen shows, so a window lying over the area is in the picture too.
Picture screenPicture(const RECT& screen) {
    const int width = screen.right - screen.left;
    const int height = screen.bottom - screen.top;
    HDC display = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(display);
    // Made from the display, because a new memory context holds a monochrome bitmap and would
    // yield another one.
    HBITMAP bitmap = ::CreateCompatibleBitmap(display, width, height);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, display, screen.left, screen.top, SRCCOPY);
    ::SelectObject(memory, previous);
    // The bitmap was taken out of the context above, as GetDIBits requires.
    Picture picture = readBitmap(memory, bitmap, width, height);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, display);
    return picture;
}

Picture clientPicture(HWND window) {
    RECT client;
    ::GetClientRect(window, &client);
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    // The same pixels twice, 30 ms apart, within a second.
    Picture settled = screenPicture(client);
    // At most 33 waits of 30 ms, 990 ms in all. If the area never stops changing, the last picture
    // taken is returned.
    for (int look = 0; look < 33; ++look) {
        ::Sleep(30);
        Picture again = screenPicture(client);
        if (again.pixels == settled.pixels) break;
        // Each look is compared with the one just before it, not with the first.
        settled = std::move(again);
    }
    return settled;
}

// Takes the whole window with its frame and caption, at once and without waiting for it to settle.
Picture windowPicture(HWND window) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    return screenPicture(rect);
}

// A width above 0 is the room to lay the text out in, so wrapping and alignment follow it; 0 means
// the text's own size. The font stays the caller's.
Picture drawnText(const std::wstring& text, HFONT font, UINT format, int width) {
    // The picture is cut to the text's own size: placing it within is no matter.
    if (width == 0) format &= ~(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM);
    HDC display = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(display);
    HGDIOBJ previousFont = ::SelectObject(memory, font);
    // DT_CALCRECT only measures: it draws nothing and stretches this rectangle to the text.
    RECT needed{0, 0, width, 0};
    ::DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &needed, format | DT_CALCRECT);
    // A margin all round, so that ink reaching past the advance widths shows.
    const int margin = 8;
    // Text that cannot wrap may need more than the width given, and the picture grows with it.
    // Text of 60 by 12 pixels at width 0 gives 76 by 28.
    const int pictureWidth = std::max(width, static_cast<int>(needed.right)) + 2 * margin;
    const int pictureHeight = needed.bottom + 2 * margin;
    HBITMAP bitmap = ::CreateCompatibleBitmap(display, pictureWidth, pictureHeight);
    HGDIOBJ previousBitmap = ::SelectObject(memory, bitmap);
    RECT all{0, 0, pictureWidth, pictureHeight};
    ::FillRect(memory, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(memory, RGB(0, 0, 0));
    ::SetBkMode(memory, TRANSPARENT);
    // Keeps the width asked for rather than the one measured, so centred or right-aligned text
    // lands where a control that wide would put it.
    RECT place{margin, margin, margin + (width > 0 ? width : needed.right), margin + needed.bottom};
    ::DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &place, format);
    ::SelectObject(memory, previousBitmap);
    Picture picture = readBitmap(memory, bitmap, pictureWidth, pictureHeight);
    ::SelectObject(memory, previousFont);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, display);
    return picture;
}

namespace {

// Grey text on a grey face (a disabled check box) still differs this much.
constexpr int kInk = 48;

// An area without width stands for the whole picture.
RECT wholeOr(const Picture& picture, RECT area) {
    return area.right > area.left ? area : RECT{0, 0, picture.width, picture.height};
}

// The colour most of the area's pixels have.
COLORREF backgroundOf(const Picture& picture, RECT area) {
    // On a tie the lowest colour value wins, as the map is ordered and max_element keeps the
    // first.
    std::map<COLORREF, int> counts;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) ++counts[picture.at(x, y)];
    // An area without height counts no pixels; returning here avoids reading through end().
    if (counts.empty()) return RGB(255, 255, 255);
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

}  // namespace

// The box is in the picture's coordinates, not the area's, with right and bottom just past the
// last ink.
Ink inkOf(const Picture& picture, RECT area) {
    area = wholeOr(picture, area);
    const COLORREF background = backgroundOf(picture, area);
    // Starts inside out so that the first ink pixel sets all four sides. Ink in columns 8 to 19
    // ends as left 8, right 20.
    Ink ink{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (difference(picture.at(x, y), background) >= kInk) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    return ink.any() ? ink : Ink{};
}

// Scores shared ink pixels over pixels inked in either picture: 90 shared out of 120 give 0.75. A
// picture without ink scores 0, even against another blank one.
double inkLikeness(const Picture& a, RECT areaOfA, const Picture& b) {
    areaOfA = wholeOr(a, areaOfA);
    const Ink inkA = inkOf(a, areaOfA);
    const Ink inkB = inkOf(b);
    if (!inkA.any() || !inkB.any()) return 0;
    const COLORREF backgroundA = backgroundOf(a, areaOfA);
    const COLORREF backgroundB = backgroundOf(b, {0, 0, b.width, b.height});
    // Each picture is read against half its own strongest ink, so that grey
    // antialiased text (a disabled control's) keeps the strokes black text has.
    auto threshold = [](const Picture& picture, const Ink& ink, COLORREF background) {
        int strongest = 0;
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x) strongest = std::max(strongest, difference(picture.at(x, y), background));
        // Black on white, a difference of 255, gives 127, and a strongest grey of 110 gives 55.
        // Below 96 the floor of 48 takes over.
        return std::max(kInk, strongest / 2);
    };
    const int thresholdA = threshold(a, inkA, backgroundA);
    const int thresholdB = threshold(b, inkB, backgroundB);
    auto inked = [&](const Picture& picture, const Ink& ink, COLORREF background, int x, int y) {
        // Coordinates count from the ink box's corner, and outside the box nothing is inked. The
        // bounds are tested first, so at() is not reached with a shifted position outside the box.
        return x >= 0 && y >= 0 && x < ink.width() && y < ink.height() &&
               difference(picture.at(ink.left + x, ink.top + y), background) >= (&picture == &a ? thresholdA : thresholdB);
    };
    // Antialiasing may place a stroke a pixel either way: the best of the
    // nine placements within a pixel counts.
    double best = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int both = 0;
            int either = 0;
            // Runs one pixel beyond the larger box on each side, because a shifted b can have ink
            // at -1 or at the full width, and that must count as unmatched.
            for (int y = -1; y <= std::max(inkA.height(), inkB.height()); ++y)
                for (int x = -1; x <= std::max(inkA.width(), inkB.width()); ++x) {
                    const bool inA = inked(a, inkA, backgroundA, x, y);
                    const bool inB = inked(b, inkB, backgroundB, x + dx, y + dy);
                    both += inA && inB;
                    either += inA || inB;
                }
            if (either > 0) best = std::max(best, static_cast<double>(both) / either);
        }
    return best;
}

bool writeBitmap(const wchar_t* path, const Picture& picture) {
    // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16. The
    // padding stays zero from the vector.
    const int stride = (picture.width * 3 + 3) & ~3;
    std::vector<BYTE> rows(static_cast<std::size_t>(stride) * picture.height);
    // A BMP's rows run from the bottom up, in blue, green, red.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Picture row 0 goes into the last stored row.
            BYTE* pixel = &rows[static_cast<std::size_t>(picture.height - 1 - y) * stride + x * 3];
            const COLORREF colour = picture.at(x, y);
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    const BITMAPINFOHEADER header{sizeof header, picture.width, picture.height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // The headers take 14 + 40 = 54 bytes, which is where the pixels start. A picture of 2 by 2
    // has 16 bytes of rows and a file size of 70.
    const BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header + rows.size()), 0, 0,
                                sizeof(BITMAPFILEHEADER) + sizeof header};
    // Binary mode matters: text mode would put a carriage return before each byte of value 10.
    FILE* out = _wfopen(path, L"wb");
    if (out == nullptr) return false;
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&header, sizeof header, 1, out);
    std::fwrite(rows.data(), 1, rows.size(), out);
    // Closing writes out what is still buffered, so a full disk may show only here.
    return std::fclose(out) == 0;
}
