#include "classlib/dialog.h"

#include <algorithm>
#include <optional>

#include "classlib/dialog_font.h"
#include "classlib/dialog_template.h"
#include "classlib/win_app.h"

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) { control.m_hWnd = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, id); }

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
END_MESSAGE_MAP()

namespace {

std::optional<DialogTemplate> templateOf(UINT id) {
    const HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
    HGLOBAL loaded = found != nullptr ? ::LoadResource(module, found) : nullptr;
    if (loaded == nullptr) return std::nullopt;
    return DialogTemplate(::LockResource(loaded), ::SizeofResource(module, found));
}

}  // namespace

INT_PTR CDialog::DoModal() {
    // Without a parent the dialog is owned by the main window, so that it is
    // modal to it, as long as this is not the main window itself.
    HWND owner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    CWnd* mainWindow = AfxGetMainWnd();
    if (owner == nullptr && mainWindow != nullptr && mainWindow != this) owner = mainWindow->m_hWnd;

    std::optional<DialogTemplate> found = templateOf(m_templateId);
    if (!found) return -1;
    DialogTemplate& dialog = *found;
    // Where the template's face is missing, lacks the glyphs of its texts or
    // maps to a face too wide for them, the dialog is laid out in a face that
    // shows them, before layout, so that the layout follows the face in use.
    static std::wstring theFaceSoFar;
    if (dialog.hasFont()) {
        const std::wstring face = faceForDialog(dialog, theFaceSoFar);
        if (face != dialog.face()) dialog.setFace(face);
        theFaceSoFar = face;
    }
    return ::DialogBoxIndirectParamW(AfxGetResourceHandle(), dialog.data(), owner, DialogProc, reinterpret_cast<LPARAM>(this));
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
    CDataExchange exchange(this, FALSE);
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    const std::optional<DialogTemplate> dialog = templateOf(m_templateId);
    LOGFONTW face{};
    if (!dialog || !dialog->hasFont() || ::GetObjectW(GetFont(), sizeof face, &face) == 0) return 0;
    // The same face, weight and character set as the dialog manager took.
    face.lfHeight = -::MulDiv(dialog->pointSize(), HIWORD(wParam), 72);
    decltype(m_scaledFont) font(::CreateFontIndirectW(&face));
    SIZE base;
    {
        HDC dc = ::GetDC(m_hWnd);
        const HGDIOBJ previous = ::SelectObject(dc, font.get());
        base = dialogBaseUnits(dc);
        ::SelectObject(dc, previous);
        ::ReleaseDC(m_hWnd, dc);
    }
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    ::SetWindowPos(m_hWnd, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The child windows stand in template order.
    HWND child = ::GetWindow(m_hWnd, GW_CHILD);
    for (const DialogItem& item : dialog->items()) {
        if (child == nullptr) break;
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
        // An icon keeps the size of its image.
        const bool icon = item.isOfClass(L"Static") && (item.style & SS_TYPEMASK) == SS_ICON;
        ::SetWindowPos(child, nullptr, ::MulDiv(item.x, base.cx, 4), ::MulDiv(item.y, base.cy, 8),
                       ::MulDiv(item.cx, base.cx, 4), ::MulDiv(item.cy, base.cy, 8),
                       SWP_NOZORDER | SWP_NOACTIVATE | (icon ? SWP_NOSIZE : 0));
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
    m_scaledFont = std::move(font);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 0;
}

namespace {

// The dialog procedure returns this message's result itself; others go
// through DWLP_MSGRESULT.
bool returnsResultDirectly(UINT message) { return message == WM_QUERYDRAGICON; }

// An owned dialog over its owner, any other on the work area of its monitor,
// and whole on that work area where it fits.
void centre(HWND dialog) {
    HWND owner = ::GetWindow(dialog, GW_OWNER);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(owner != nullptr ? owner : dialog, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    RECT around = work;
    if (owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &around);
    RECT place;
    ::GetWindowRect(dialog, &place);
    const LONG width = place.right - place.left;
    const LONG height = place.bottom - place.top;
    const LONG x = std::max(work.left, std::min((around.left + around.right - width) / 2, work.right - width));
    const LONG y = std::max(work.top, std::min((around.top + around.bottom - height) / 2, work.bottom - height));
    ::SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_hWnd = window;
        RECT before;
        ::GetWindowRect(window, &before);
        const BOOL result = dialog->OnInitDialog();
        // A dialog its initialisation did not move opens centred, before it shows.
        RECT after;
        ::GetWindowRect(window, &after);
        if (after.left == before.left && after.top == before.top && !::IsWindowVisible(window)) centre(window);
        return result;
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
