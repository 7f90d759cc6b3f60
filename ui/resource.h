#pragma once

// Shared by the resource script and the code.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN 102
#define IDR_MAINFRAME 128

#define IDC_TARGET_RACE 1000
#define IDC_TARGET_DEMON 1001
#define IDC_ANALYSE_TWO 1002
#define IDC_ANALYSE_THREE 1003
#define IDC_EXIT 1004
#define IDC_SUM_MAX 1007
#define IDC_SUM_MIN 1008
#define IDC_RACE_COMBOS 1009
#define IDC_DEMON_COMBOS 1011
#define IDC_USE_HALL 1012

// System-menu command of the about box; the system keeps the low four bits.
#define IDM_ABOUTBOX 0x0010

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
