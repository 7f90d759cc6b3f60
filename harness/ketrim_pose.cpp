// Poses the window after the typical request (鬼神, LV58トール, 2身解析, then
// 魔神＆地霊 picked) and writes what the screen shows of it as a BMP file.
#include <windows.h>

#include <cstdio>

#include "harness/picture.h"
#include "harness/ui_driver.h"
#include "ui/resource.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: ketrim_pose OUTPUT.bmp\n", stderr);
        return 2;
    }
    KetrimProcess program;
    program.pickCombo(IDC_TARGET_RACE, 4);
    program.pickCombo(IDC_TARGET_DEMON, 2);
    program.click(IDC_ANALYSE_TWO);
    program.pickList(IDC_RACE_COMBOS, 0);
    ::SetForegroundWindow(program.window());
    ::RedrawWindow(program.window(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    program.settle();
    ::Sleep(500);
    return writeBitmap(argv[1], windowPicture(program.window())) ? 0 : 1;
}
