#pragma once

#include <windows.h>

#include <string>

#include "classlib/cmd_target.h"
#include "classlib/wnd.h"

inline constexpr UINT ID_HELP = 0xE146;

// The application: one static instance, whose InitInstance the start-up calls.
class CWinApp : public CCmdTarget {
public:
    // Without a name the title is the executable's file name.
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();

    // The dialogs' controls get the system's current look.
    void Enable3dControls();

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCWSTR m_pszAppName = nullptr;

protected:
    // Standard help command; the program ships no help file, so it shows none.
    void OnHelp() {}

private:
    friend int AfxWinMain(HINSTANCE instance);
    std::wstring m_title;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetResourceHandle();
// The module that holds the resource: the executable, which holds them all.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);

// The dialogs host no embedded controls; kept for the start-up's shape.
inline void AfxEnableControlContainer() {}

// A message box owned by the main window, titled with the application title.
int AfxMessageBox(LPCWSTR text, UINT type = MB_OK);

int AfxWinMain(HINSTANCE instance);
