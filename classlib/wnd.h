#pragma once

#include <windows.h>

#include "classlib/cmd_target.h"
#include "classlib/menu.h"

class CString;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    // A window the program did not bind, such as a static control.
    explicit CWnd(HWND window) : m_hWnd(window) {}

    HWND m_hWnd = nullptr;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    void SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    // GW_CHILD, GW_HWNDNEXT, ...: the window in that relation, or one whose m_hWnd is null.
    CWnd GetWindow(UINT command) const { return CWnd(::GetWindow(m_hWnd, command)); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }
    BOOL SetWindowPos(HWND after, int x, int y, int width, int height, UINT flags) {
        return ::SetWindowPos(m_hWnd, after, x, y, width, height, flags);
    }
    void SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, redraw); }
    void Invalidate() { ::InvalidateRect(m_hWnd, nullptr, TRUE); }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    // With `flags`, the window is told (SetWindowPos) that its frame changed.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0) { return modifyStyle(GWL_STYLE, remove, add, flags); }
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0) { return modifyStyle(GWL_EXSTYLE, remove, add, flags); }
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
    BOOL modifyStyle(int index, DWORD remove, DWORD add, UINT flags);

    const MSG* m_currentMessage = nullptr;
};
