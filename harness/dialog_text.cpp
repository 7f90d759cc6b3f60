/*
 * Finds the text-bearing controls of a dialog and works out the font, flags and margin with which
 * a test can draw the same texts for comparison. Most of these helpers ask classOf first, because
 * the low style bits mean one thing to a static control and another to a button.
 */
#include "harness/dialog_text.h"

#include <vector>

DialogFont::DialogFont(const std::wstring& face, int dpi) : m_dpi(dpi) {
    if (m_dpi == 0) {
        HDC screen = ::GetDC(nullptr);
        m_dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
    }
    LOGFONTW wanted{};
    // A negative height asks for the height of the characters, not of the whole cell: 9 points
    // give -12 at 96 DPI and -24 at 192.
    wanted.lfHeight = -::MulDiv(9, m_dpi, 72);
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = DEFAULT_CHARSET;
    // copy() writes no terminator; the last place keeps its zero from the initialisation.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    m_font = ::CreateFontIndirectW(&wanted);
}

int DialogFont::textWidth(const std::wstring& text) const {
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, m_font);
    SIZE size{};
    ::GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return size.cx;
}

std::vector<HWND> textControlsOf(HWND dialog) {
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring cls = classOf(child);
        const LONG style = ::GetWindowLongW(child, GWL_STYLE);
        // A static's type is a value under the mask, not a single flag, hence the comparison with
        // SS_ICON. The Button class also takes in check boxes and group boxes.
        if ((cls == L"Static" && (style & SS_TYPEMASK) != SS_ICON) || cls == L"Button") controls.push_back(child);
    }
    return controls;
}

bool isCheckBox(HWND control) {
    const LONG type = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    return classOf(control) == L"Button" && (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX);
}

UINT drawTextFormatOf(HWND control) {
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    if (classOf(control) == L"Button") return DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    if ((style & SS_TYPEMASK) == SS_CENTER) format |= DT_CENTER;
    // Centred vertically means a single line; other statics break their text at words.
    if (style & SS_CENTERIMAGE) return format | DT_VCENTER | DT_SINGLELINE;
    return format | DT_WORDBREAK | DT_EXPANDTABS;
}

int textInset(HWND control, int dpi) {
    const LONG type = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    const bool pushButton = classOf(control) == L"Button" && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
    // 4 pixels at 96 DPI become 8 at 192.
    return pushButton ? ::MulDiv(4, dpi, 96) : 0;
}

std::wstring classOf(HWND window) {
    wchar_t name[64];
    return std::wstring(name, ::GetClassNameW(window, name, 64));
}

std::wstring widen(const std::string& utf8) {
    // UTF-16 never needs more units than UTF-8 has bytes: a three-byte kana becomes one unit. The
    // result is then cut to the length converted, which is 0 for empty input.
    std::wstring text(utf8.size(), L'\0');
    text.resize(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                                      static_cast<int>(text.size())));
    return text;
}
