// What the platform needs to draw its own parts of the windows: the title
// bar's buttons and the menus' marks are glyphs of the Marlett symbol font,
// and without it they show as plain letters ("r" for the close box).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

TEST(PlatformFonts, TheTitleBarsSymbolFontIsInstalled) {
    LOGFONTW wanted{};
    wanted.lfHeight = -16;
    wanted.lfCharSet = SYMBOL_CHARSET;
    wcscpy_s(wanted.lfFaceName, L"Marlett");
    HFONT font = ::CreateFontIndirectW(&wanted);
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, font);
    wchar_t face[LF_FACESIZE] = {};
    ::GetTextFaceW(screen, LF_FACESIZE, face);
    // 'r' is the close box's cross.
    WORD glyph = 0;
    ::GetGlyphIndicesW(screen, L"r", 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(font);
    EXPECT_EQ(std::wstring(face), L"Marlett");
    EXPECT_NE(glyph, 0xFFFF);
}

}  // namespace
