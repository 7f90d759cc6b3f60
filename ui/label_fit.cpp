#include "ui/label_fit.h"

#include "classlib/cstring.h"
#include "classlib/device_context.h"

namespace {

bool isWrappingLabel(CWnd& control) {
    const DWORD style = control.GetStyle();
    const DWORD type = style & SS_TYPEMASK;
    return (control.SendMessage(WM_GETDLGCODE) & DLGC_STATIC) && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) &&
           !(style & SS_CENTERIMAGE);
}

RECT placeIn(CWnd& dialog, const CWnd& control) {
    RECT place;
    control.GetWindowRect(&place);
    dialog.ScreenToClient(&place);
    return place;
}

bool overlapsAnotherControl(CWnd& dialog, const CWnd& label, const RECT& area) {
    for (CWnd other = dialog.GetWindow(GW_CHILD); other.m_hWnd != nullptr; other = other.GetWindow(GW_HWNDNEXT)) {
        if (other.m_hWnd == label.m_hWnd) continue;
        const RECT place = placeIn(dialog, other);
        RECT common;
        if (::IntersectRect(&common, &place, &area)) return true;
    }
    return false;
}

}  // namespace

void fitWrappedLabels(CWnd& dialog) {
    RECT client;
    dialog.GetClientRect(&client);
    for (CWnd label = dialog.GetWindow(GW_CHILD); label.m_hWnd != nullptr; label = label.GetWindow(GW_HWNDNEXT)) {
        if (!isWrappingLabel(label)) continue;
        const RECT place = placeIn(dialog, label);
        CString text;
        label.GetWindowText(text);
        RECT needed{0, 0, place.right - place.left, 0};
        {
            CClientDC dc(&label);
            const HGDIOBJ previousFont = dc.SelectObject(label.GetFont());
            const UINT prefix = (label.GetStyle() & SS_NOPREFIX) ? DT_NOPREFIX : 0;
            dc.DrawText(text, text.GetLength(), &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | prefix);
            dc.SelectObject(previousFont);
        }
        const RECT grown{place.left, place.top, place.right, place.top + needed.bottom};
        if (grown.bottom <= place.bottom || grown.bottom > client.bottom) continue;
        const RECT below{place.left, place.bottom, place.right, grown.bottom};
        if (overlapsAnotherControl(dialog, label, below)) continue;
        label.SetWindowPos(nullptr, 0, 0, grown.right - grown.left, grown.bottom - grown.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
