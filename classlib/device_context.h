#pragma once

#include <windows.h>

#include "classlib/wnd.h"

// Painting of one WM_PAINT: begun on construction, ended on destruction.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* window) : m_window(window->m_hWnd), m_hDC(::BeginPaint(m_window, &m_ps)) {}
    ~CPaintDC() { ::EndPaint(m_window, &m_ps); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

private:
    HWND m_window;
    PAINTSTRUCT m_ps;
    HDC m_hDC;
};

// The client area of a window, for measuring outside painting.
class CClientDC {
public:
    explicit CClientDC(CWnd* window) : m_window(window->m_hWnd), m_hDC(::GetDC(m_window)) {}
    ~CClientDC() { ::ReleaseDC(m_window, m_hDC); }
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    // With DT_CALCRECT, makes `rect` as large as the text needs.
    int DrawText(LPCWSTR text, int length, LPRECT rect, UINT format) { return ::DrawTextW(m_hDC, text, length, rect, format); }
    SIZE GetTextExtent(LPCWSTR text, int length) const {
        SIZE size{};
        ::GetTextExtentPoint32W(m_hDC, text, length, &size);
        return size;
    }

private:
    HWND m_window;
    HDC m_hDC;
};
