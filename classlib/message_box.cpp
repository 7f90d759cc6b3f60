/*
 * Shows a message box, switching its text to the main window's font where the box's own font lacks
 * glyphs for it. AfxMessageBox() sets a hook on its own thread; at the first window activation the
 * hook removes itself and has the text refitted. theMessageBoxHook tells both sides whether the
 * hook is still set.
 */
#include <algorithm>
#include <string>

#include "classlib/dialog_font.h"
#include "classlib/win_app.h"

namespace {

// The control of a message box that holds its text.
constexpr int kMessageTextId = 0xFFFF;

HHOOK theMessageBoxHook = nullptr;

void moveBy(HWND window, HWND parent, int dx, int dy, int grow, int growDown) {
    RECT place;
    ::GetWindowRect(window, &place);
    // SetWindowPos takes a child's place in its parent's client coordinates, a top-level window's
    // in screen coordinates.
    if (parent != nullptr) ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    ::SetWindowPos(window, nullptr, place.left + dx, place.top + dy, place.right - place.left + grow,
                   place.bottom - place.top + growDown, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The system's message font may lack the glyphs of the text, where the
// dialogs' font has them: the text takes the main window's font, and the box
// grows by what the text needs more.
void showTextWithGlyphs(HWND box) {
    HWND text = ::GetDlgItem(box, kMessageTextId);
    CWnd* mainWindow = AfxGetMainWnd();
    if (text == nullptr || mainWindow == nullptr) return;
    // One unit more for the NUL, which the copied length then cuts off.
    std::wstring message(::GetWindowTextLengthW(text) + 1, L'\0');
    message.resize(::GetWindowTextW(text, message.data(), static_cast<int>(message.size())));
    const HFONT dialogFont = mainWindow->GetFont();
    const auto boxFont = reinterpret_cast<HFONT>(::SendMessageW(text, WM_GETFONT, 0, 0));
    // The font changes only where that helps: the box's font lacks a glyph and the main window's
    // has them all.
    if (dialogFont == nullptr || fontHasGlyphs(boxFont, message) || !fontHasGlyphs(dialogFont, message)) return;

    ::SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), FALSE);
    HDC dc = ::GetDC(text);
    const HGDIOBJ previous = ::SelectObject(dc, dialogFont);
    // Without DT_WORDBREAK only the text's own line breaks count, so the longest line sets the
    // width.
    RECT needed{};
    ::DrawTextW(dc, message.c_str(), static_cast<int>(message.size()), &needed, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    ::SelectObject(dc, previous);
    ::ReleaseDC(text, dc);
    RECT shown;
    ::GetClientRect(text, &shown);
    const int wider = std::max(0L, needed.right - shown.right);
    const int higher = std::max(0L, needed.bottom - shown.bottom);
    // For 60 pixels more width the other controls move 30 right and the box 30 left, which keeps
    // its middle in place.
    if (wider > 0 || higher > 0) {
        moveBy(text, box, 0, 0, wider, higher);
        for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
            if (child != text && ::GetDlgCtrlID(child) != kMessageTextId) moveBy(child, box, wider / 2, higher, 0, 0);
        moveBy(box, nullptr, -wider / 2, 0, wider, higher);
    }
    ::InvalidateRect(box, nullptr, TRUE);
}

// Sees the message box as it is about to show, then stops looking.
LRESULT CALLBACK watchForMessageBox(int code, WPARAM wParam, LPARAM lParam) {
    const LRESULT next = ::CallNextHookEx(theMessageBoxHook, code, wParam, lParam);
    if (code == HCBT_ACTIVATE) {
        ::UnhookWindowsHookEx(theMessageBoxHook);
        // Null tells AfxMessageBox() that there is nothing left to unhook.
        theMessageBoxHook = nullptr;
        showTextWithGlyphs(reinterpret_cast<HWND>(wParam));
    }
    return next;
}

}  // namespace

int AfxMessageBox(LPCWSTR text, UINT type) {
    CWnd* mainWindow = AfxGetMainWnd();
    theMessageBoxHook = ::SetWindowsHookExW(WH_CBT, watchForMessageBox, nullptr, ::GetCurrentThreadId());
    const int result = ::MessageBoxW(mainWindow != nullptr ? mainWindow->m_hWnd : nullptr, text,
                                     AfxGetApp()->m_pszAppName, type);
    // Still set when no window was activated, as when the box could not be created.
    if (theMessageBoxHook != nullptr) ::UnhookWindowsHookEx(theMessageBoxHook);
    theMessageBoxHook = nullptr;
    return result;
}
