#include "ui/fusion_app.h"

#include "ui/fusion_dlg.h"

BEGIN_MESSAGE_MAP(CFusionApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CFusionApp theApp;

BOOL CFusionApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControls();

    CFusionDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();

    // The dialog has ended: no message loop follows, the application ends.
    m_pMainWnd = nullptr;
    return FALSE;
}
