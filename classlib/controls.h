#pragma once

#include <windows.h>

#include <string>

#include "classlib/cstring.h"
#include "classlib/wnd.h"

// Wrappers over the standard controls, bound to a dialog's control with
// DDX_Control; each member sends the control one message.

class CComboBox : public CWnd {
public:
    int AddString(LPCWSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int row) { return static_cast<int>(SendMessage(CB_SETCURSEL, row)); }
};

class CListBox : public CWnd {
public:
    int AddString(LPCWSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int row) { return static_cast<int>(SendMessage(LB_SETCURSEL, row)); }
    void SetHorizontalExtent(int pixels) { SendMessage(LB_SETHORIZONTALEXTENT, pixels); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetTextLen(int row) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, row)); }
    // Into room for GetTextLen(row) characters and the terminating null.
    int GetText(int row, LPWSTR text) const { return static_cast<int>(SendMessage(LB_GETTEXT, row, reinterpret_cast<LPARAM>(text))); }
};

class CEdit : public CWnd {
public:
    // Inner margins in pixels, left in the low word, right in the high word.
    DWORD GetMargins() const { return static_cast<DWORD>(SendMessage(EM_GETMARGINS)); }
    void SetMargins(UINT left, UINT right) { SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(left, right)); }
};

class CButton : public CWnd {
public:
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
};
