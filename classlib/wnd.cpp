#include "classlib/wnd.h"

#include "classlib/win_app.h"

LRESULT CWnd::Default() {
    return ::DefWindowProcW(m_hWnd, m_currentMessage->message, m_currentMessage->wParam, m_currentMessage->lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Handlers may call Default() for this message, and may be reentered.
    const MSG current{m_hWnd, message, wParam, lParam, 0, {}};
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
