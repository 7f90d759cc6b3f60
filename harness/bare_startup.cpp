// The yardstick of ketrim's start-up: its own template 102, manifest and
// resources, the two drop-down lists filled with the rows ketrim fills them
// with, and no other code.
#include <windows.h>

#include <string>

#include "data/races.h"
#include "data/roster.h"
#include "ui/resource.h"

namespace {

void addRow(HWND combo, const char* utf8) {
    wchar_t text[64];
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text, 64);
    if (length > 0) ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

INT_PTR CALLBACK startUp(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        HWND races = ::GetDlgItem(dialog, IDC_TARGET_RACE);
        for (RaceId race = 0; race < kTargetRaceCount; ++race) addRow(races, RaceNames[race]);
        ::SendMessageW(races, CB_SETCURSEL, 0, 0);
        HWND demons = ::GetDlgItem(dialog, IDC_TARGET_DEMON);
        forEachDemon(0, 0, [&](int slot) { addRow(demons, labelAt(0, 0, slot)); });
        ::SendMessageW(demons, CB_SETCURSEL, 0, 0);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    return static_cast<int>(::DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, startUp, 0));
}
