#include "ui/about_dlg.h"

void CAboutDlg::DoDataExchange(CDataExchange*) {}

// Empty: OK closes the box through the dialog's own handling.
BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
