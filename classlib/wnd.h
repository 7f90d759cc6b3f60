#pragma once

#include <windows.h>

#include "classlib/cmd_target.h"
#include "classlib/menu.h"

class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    void SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
    void SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, redraw); }
    void Invalidate() { ::InvalidateRect(m_hWnd, nullptr, TRUE); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    HICON SetIcon(HICON icon, BOOL bigIcon) {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
    }
    // The window's own system menu (not a copy when revert is FALSE); null if it has none.
    CMenu GetSystemMenu(BOOL revert) const { return CMenu(::GetSystemMenu(m_hWnd, revert)); }

protected:
    // The platform's default processing of the message being handled.
    LRESULT Default();

    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnPaint() { Default(); }

    // Runs the map's handler of a message; FALSE when the map has none.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    const MSG* m_currentMessage = nullptr;
};
