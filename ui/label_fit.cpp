/*
 * Makes wrapping labels taller where their text needs it and the space is free. It first records
 * every child's rectangle, then measures each label in its own font at its present width, and
 * resizes it only if the added strip stays within the client area and meets no other control.
 */
#include "ui/label_fit.h"

#include <vector>

#include "classlib/cstring.h"
#include "classlib/device_context.h"

namespace {

struct Placed {
    CWnd control;
    RECT place;  // in the dialog's client coordinates
};

bool isWrappingLabel(CWnd& control) {
    const DWORD style = control.GetStyle();
    // SS_LEFT is zero, so other control classes can match by style alone; the dialog code confirms
    // a static.
    const DWORD type = style & SS_TYPEMASK;
    return (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) && !(style & SS_CENTERIMAGE) &&
           (control.SendMessage(WM_GETDLGCODE) & DLGC_STATIC);
}

// The height the label's text takes, wrapped at the label's width.
int neededHeight(CWnd& label, int width) {
    CString text;
    label.GetWindowText(text);
    RECT needed{0, 0, width, 0};
    CClientDC dc(&label);
    const HGDIOBJ previousFont = dc.SelectObject(label.GetFont());
    // The measurement must treat ampersands as the label draws them, or the width and line breaks
    // differ.
    const UINT prefix = (label.GetStyle() & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    // DT_CALCRECT draws nothing and extends the rectangle down; from a top of 0, its bottom is the
    // height.
    dc.DrawText(text, text.GetLength(), &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | prefix);
    dc.SelectObject(previousFont);
    return needed.bottom;
}

}  // namespace

void fitWrappedLabels(CWnd& dialog) {
    RECT client;
    dialog.GetClientRect(&client);
    std::vector<Placed> controls;
    for (CWnd child = dialog.GetWindow(GW_CHILD); child.m_hWnd != nullptr; child = child.GetWindow(GW_HWNDNEXT)) {
        Placed placed{child, {}};
        child.GetWindowRect(&placed.place);
        dialog.ScreenToClient(&placed.place);
        controls.push_back(placed);
    }
    for (Placed& label : controls) {
        if (!isWrappingLabel(label.control)) continue;
        const RECT& place = label.place;
        const LONG bottom = place.top + neededHeight(label.control, place.right - place.left);
        if (bottom <= place.bottom || bottom > client.bottom) continue;
        // Only the added strip is tested: growing from bottom 20 to 33 checks 20 to 33, and a
        // control starting at 33 does not intersect.
        const RECT below{place.left, place.bottom, place.right, bottom};
        bool free = true;
        for (const Placed& other : controls) {
            RECT common;
            if (&other != &label && ::IntersectRect(&common, &other.place, &below)) free = false;
        }
        if (!free) continue;
        label.control.SetWindowPos(nullptr, 0, 0, place.right - place.left, bottom - place.top,
                                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Keeps the record current, so labels handled later see the grown size.
        label.place.bottom = bottom;
    }
}
