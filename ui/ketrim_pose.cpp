// Poses the window after the typical request (鬼神, LV58トール, 2身解析, then
// 魔神＆地霊 picked) and writes what the screen shows of it as a BMP file.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "ui/resource.h"
#include "ui/ui_driver.h"

namespace {

// Reads pixels from the screen, not from the window itself, so the window must already be in front
// and painted.
bool writeBitmap(const wchar_t* path, HWND window) {
    RECT rect;
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;

    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    // The old bitmap is kept to be selected back, since GetDIBits needs the new one out of any
    // device context.
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(memory, previous);

    // A positive height asks for rows bottom-up; 24-bit colour has no palette, so this header
    // alone can stand in for a BITMAPINFO.
    BITMAPINFOHEADER header{sizeof header, width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Each row is padded to a multiple of four bytes: a width of 101 takes 303, padded to 304.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<BYTE> pixels(static_cast<size_t>(stride) * height);
    ::GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);

    // The pixels start after both headers, at 14 + 40 = 54 bytes.
    const BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header + pixels.size()), 0, 0,
                                sizeof(BITMAPFILEHEADER) + sizeof header};
    FILE* out = _wfopen(path, L"wb");
    if (out == nullptr) return false;
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&header, sizeof header, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    return std::fclose(out) == 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: ketrim_pose OUTPUT.bmp\n", stderr);
        return 2;
    }
    // The order matters: the race decides which demons are listed, and the analysis fills the list
    // picked from last.
    KetrimProcess program;
    program.pickCombo(IDC_TARGET_RACE, 4);
    program.pickCombo(IDC_TARGET_DEMON, 2);
    program.click(IDC_ANALYSE_TWO);
    program.pickList(IDC_RACE_COMBOS, 0);
    ::SetForegroundWindow(program.window());
    ::RedrawWindow(program.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    program.settle();
    ::Sleep(500);
    return writeBitmap(argv[1], program.window()) ? 0 : 1;
}
