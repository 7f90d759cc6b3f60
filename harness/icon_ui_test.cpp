// The title bar shows the program's own icon, resource 128, and not the
// system's default: some image of that resource, drawn at the size of a
// small icon, stands in the title bar pixel for pixel where it is opaque.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "harness/picture.h"
#include "harness/ui_driver.h"
#include "ui/resource.h"

namespace {

// The same colour, give or take what blending an edge makes of it.
constexpr int kSameColour = 40;
// A few edge pixels may blend more than that.
constexpr double kAlike = 0.9;

bool sameColour(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= kSameColour && std::abs(GetGValue(a) - GetGValue(b)) <= kSameColour &&
           std::abs(GetBValue(a) - GetBValue(b)) <= kSameColour;
}

// An icon drawn at `size` pixels on `background`.
Picture drawnIcon(HICON icon, int size, COLORREF background) {
    HDC display = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(display);
    HBITMAP bitmap = ::CreateCompatibleBitmap(display, size, size);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    HBRUSH brush = ::CreateSolidBrush(background);
    const RECT all{0, 0, size, size};
    ::FillRect(memory, &all, brush);
    ::DeleteObject(brush);
    ::DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    ::SelectObject(memory, previous);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, display);
    // Read back through the screen's own format, as the title bar is.
    Picture picture{size, size, std::vector<COLORREF>(static_cast<std::size_t>(size) * size)};
    HDC reader = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ before = ::SelectObject(reader, bitmap);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) picture.pixels[static_cast<std::size_t>(y) * size + x] = ::GetPixel(reader, x, y);
    ::SelectObject(reader, before);
    ::DeleteDC(reader);
    ::DeleteObject(bitmap);
    return picture;
}

// The icon's opaque pixels: the ones a black and a white background leave alike.
struct OpaquePixel {
    int x;
    int y;
    COLORREF colour;
};
std::vector<OpaquePixel> opaquePixels(HICON icon, int size) {
    const Picture onBlack = drawnIcon(icon, size, RGB(0, 0, 0));
    const Picture onWhite = drawnIcon(icon, size, RGB(255, 255, 255));
    std::vector<OpaquePixel> opaque;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (sameColour(onBlack.at(x, y), onWhite.at(x, y))) opaque.push_back({x, y, onBlack.at(x, y)});
    return opaque;
}

// The largest share of the opaque pixels that the strip shows, at any place in it.
double bestLikeness(const Picture& strip, const std::vector<OpaquePixel>& icon, int size) {
    double best = 0;
    for (int top = 0; top + size <= strip.height; ++top)
        for (int left = 0; left + size <= strip.width; ++left) {
            const auto same = std::count_if(icon.begin(), icon.end(), [&](const OpaquePixel& pixel) {
                return sameColour(strip.at(left + pixel.x, top + pixel.y), pixel.colour);
            });
            best = std::max(best, static_cast<double>(same) / static_cast<double>(icon.size()));
        }
    return best;
}

TEST(Icon, TitleBarShowsTheProgramsOwnIcon) {
    ::SetProcessDPIAware();
    KetrimProcess program;
    ::RedrawWindow(program.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    program.settle();
    // The title bar: the window's rows above its client area.
    RECT window, client;
    ::GetWindowRect(program.window(), &window);
    ::GetClientRect(program.window(), &client);
    ::MapWindowPoints(program.window(), nullptr, reinterpret_cast<POINT*>(&client), 2);
    const Picture whole = windowPicture(program.window());
    Picture strip{whole.width, static_cast<int>(client.top - window.top), {}};
    strip.pixels.assign(whole.pixels.begin(), whole.pixels.begin() + static_cast<std::ptrdiff_t>(strip.width) * strip.height);

    HMODULE image = ::LoadLibraryExW(programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(image, nullptr);
    const int size = ::GetSystemMetrics(SM_CXSMICON);
    double best = 0;
    // The system may shrink the large image or take the small one.
    for (const int imageSize : {16, 32}) {
        HICON icon = static_cast<HICON>(::LoadImageW(image, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON, imageSize, imageSize, 0));
        ASSERT_NE(icon, nullptr) << imageSize;
        const std::vector<OpaquePixel> opaque = opaquePixels(icon, size);
        ::DestroyIcon(icon);
        ASSERT_GT(opaque.size(), static_cast<std::size_t>(size * size / 2)) << "most of the icon is opaque";
        best = std::max(best, bestLikeness(strip, opaque, size));
    }
    ::FreeLibrary(image);
    EXPECT_GE(best, kAlike) << "the title bar shows at best " << best << " of the icon's pixels";
}

}  // namespace
