#pragma once

#include <windows.h>

#include <memory>

#include "classlib/wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds the wrapper to the dialog's control `id`.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

// A dialog from a template, run modally by the system's dialog manager.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_templateId(templateId), m_pParentWnd(parent) {}

    INT_PTR DoModal();
    void EndDialog(int result) { ::EndDialog(m_hWnd, result); }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Lays the dialog out again as the dialog manager lays it out at the new
    // scaling: its controls in the template's font made for the new DPI, at
    // their template places in that font's base units, the window at the
    // suggested rectangle.
    LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    struct FontDeleter {
        void operator()(HFONT font) const { ::DeleteObject(font); }
    };

    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    CWnd* m_pParentWnd;
    // The controls' font since the last change of scaling.
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> m_scaledFont;
};
