/*
 * Holds the application object its constructor registers and starts the program through it. The
 * object must exist before AfxWinMain or AfxGetResourceHandle runs, since both dereference the
 * pointer.
 */
#include "classlib/win_app.h"

#include <commctrl.h>

namespace {

CWinApp* theOneApp = nullptr;

}  // namespace

CWinApp::CWinApp(LPCWSTR appName) : m_pszAppName(appName) { theOneApp = this; }

CWinApp::~CWinApp() { theOneApp = nullptr; }

BOOL CWinApp::InitInstance() { return FALSE; }

void CWinApp::Enable3dControls() {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&classes);
}

CWinApp* AfxGetApp() { return theOneApp; }

CWnd* AfxGetMainWnd() { return theOneApp != nullptr ? theOneApp->m_pMainWnd : nullptr; }

HINSTANCE AfxGetResourceHandle() { return theOneApp->m_hInstance; }

HINSTANCE AfxFindResourceHandle(LPCWSTR, LPCWSTR) { return AfxGetResourceHandle(); }

int AfxWinMain(HINSTANCE instance) {
    CWinApp* app = AfxGetApp();
    app->m_hInstance = instance;
    if (app->m_pszAppName == nullptr) {
        wchar_t path[MAX_PATH];
        const DWORD length = ::GetModuleFileNameW(instance, path, MAX_PATH);
        const std::wstring fullPath(path, length);
        // For C:\bin\tool.exe this gives tool.exe, and the next line tool. Without a separator,
        // npos + 1 wraps to 0 and the whole path is kept.
        const std::wstring file = fullPath.substr(fullPath.find_last_of(L"\\/") + 1);
        app->m_title = file.substr(0, file.rfind(L'.'));
        // m_title is a member, so this pointer stays valid after the function returns.
        app->m_pszAppName = app->m_title.c_str();
    }
    // InitInstance runs the program; the application has no loop of its own.
    app->InitInstance();
    return 0;
}
