/*
 * Dialog built from the IDD_ABOUTBOX resource, with no controls bound to members.
 */
#pragma once

#include "classlib/dialog.h"
#include "ui/resource.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
