/*
 * Routes window messages to their map handlers and wraps style and text calls. OnWndMsg records
 * the message in hand in m_currentMessage, from which Default() passes it on to the system.
 */
#include "classlib/wnd.h"

#include "classlib/cstring.h"
#include "classlib/win_app.h"

// Call only while OnWndMsg is running a handler; m_currentMessage is null otherwise.
LRESULT CWnd::Default() {
    return ::DefWindowProcW(m_hWnd, m_currentMessage->message, m_currentMessage->wParam, m_currentMessage->lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Handlers may call Default() for this message, and may be reentered.
    const MSG current{m_hWnd, message, wParam, lParam, 0, {}};
    // The record lives on this stack frame, so a nested call must put the outer one back.
    const MSG* outer = m_currentMessage;
    m_currentMessage = &current;

    BOOL handled = FALSE;
    result = 0;
    if (message == WM_COMMAND) {
        // Commands the window does not handle go on to the application.
        const UINT id = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        handled = OnCmdMsg(id, code) || (AfxGetApp() != nullptr && AfxGetApp()->OnCmdMsg(id, code));
    } else if (const MessageMapEntry* entry = message_map::find(GetMessageMap(), message, 0, 0)) {
        result = entry->handle(*this, wParam, lParam);
        handled = TRUE;
    }
    m_currentMessage = outer;
    return handled;
}

BOOL CWnd::modifyStyle(int index, DWORD remove, DWORD add, UINT flags) {
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_hWnd, index));
    // Removal comes first, so a bit in both masks ends up set: style 6, remove 2, add 3 gives 7.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style) return FALSE;
    ::SetWindowLongW(m_hWnd, index, static_cast<LONG>(changed));
    if (flags != 0)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

void CWnd::GetWindowText(CString& text) const {
    // One extra place for the terminator: a 5-character text gets 6, then shrinks to the 5 copied.
    std::wstring buffer(::GetWindowTextLengthW(m_hWnd) + 1, L'\0');
    buffer.resize(::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size())));
    text = CString(buffer.c_str());
}
