#include "classlib/dialog.h"

#include "classlib/dialog_font.h"
#include "classlib/dialog_template.h"
#include "classlib/win_app.h"

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) { control.m_hWnd = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, id); }

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

INT_PTR CDialog::DoModal() {
    // Without a parent the dialog is owned by the main window, so that it is
    // modal to it, as long as this is not the main window itself.
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    CWnd* mainWindow = AfxGetMainWnd();
    if (owner == nullptr && mainWindow != nullptr && mainWindow != this) owner = mainWindow->m_hWnd;

    const HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(m_templateId), RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    if (loaded == nullptr) return -1;
    DialogTemplate dialog(::LockResource(loaded), ::SizeofResource(module, found));
    // Where the template's face is missing or lacks the glyphs of its texts,
    // the dialog is laid out in a face that has them, before layout, so
    // that the layout follows the face in use.
    if (dialog.hasFont()) {
        const std::wstring face = faceWithGlyphs(dialog.face(), dialog.charset(), dialog.texts());
        if (face != dialog.face()) dialog.setFace(face);
    }
    return ::DialogBoxIndirectParamW(module, dialog.data(), owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
    CDataExchange exchange(this, FALSE);
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

namespace {

// The dialog procedure returns this message's result itself; others go
// through DWLP_MSGRESULT.
bool returnsResultDirectly(UINT message) { return message == WM_QUERYDRAGICON; }

}  // namespace

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_hWnd = window;
        return dialog->OnInitDialog();
    }
    auto* dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (dialog == nullptr) return FALSE;  // messages before WM_INITDIALOG

    LRESULT result = 0;
    const BOOL handled = dialog->OnWndMsg(message, wParam, lParam, result);
    if (message == WM_NCDESTROY) dialog->m_hWnd = nullptr;
    if (!handled) return FALSE;
    if (returnsResultDirectly(message)) return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}
