#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The dialogs' texts as the tests draw them for comparison with the screen.

// `face` at the templates' 9 points at the screen's scaling, or at `dpi`.
// The tests call SetProcessDPIAware first, so that the scaling is the real one.
class DialogFont {
public:
    explicit DialogFont(const std::wstring& face, int dpi = 0);
    ~DialogFont() { ::DeleteObject(m_font); }
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    HFONT handle() const { return m_font; }
    int dpi() const { return m_dpi; }
    int textWidth(const std::wstring& text) const;

private:
    int m_dpi;
    HFONT m_font;
};

// The static controls and buttons of a dialog that show a text (not an icon), in child order.
std::vector<HWND> textControlsOf(HWND dialog);
bool isCheckBox(HWND control);

// How the control draws its text, as DrawText flags.
UINT drawTextFormatOf(HWND control);
// Push buttons frame their text; only what lies this far inside is text.
int textInset(HWND control, int dpi);

std::wstring classOf(HWND window);
std::wstring widen(const std::string& utf8);
