/*
 * Application class whose InitInstance runs the main dialog, then returns FALSE.
 */
#pragma once

#include "classlib/win_app.h"

class CFusionApp : public CWinApp {
public:
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CFusionApp theApp;
