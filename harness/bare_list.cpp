// The yardsticks of ketrim's largest lists: a bare list box in a bare
// dialog, filled on a click of its button with the same rows by plain
// LB_ADDSTRING, redrawing held back. The rows come from the analysis before
// the dialog shows, so that only the filling is timed.
//   bare_list analysis   the 249 race combinations of 屍鬼, LV44コスモゾンビ, 3身解析
//   bare_list expansion  the 595 demon combinations of 大天使, LV62サンダルフォン,
//                        3身解析, row 13, with the horizontal extent set once;
//                        its second button fills in the rows of row 0, which
//                        ketrim shows before each timed pick
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "analysis/recording_view.h"

namespace {

constexpr int kFill = 100;
constexpr int kList = 101;
constexpr int kFillBefore = 102;

struct Rows {
    std::vector<std::wstring> texts;
    int extent = 0;  // 0: none set
};
Rows theRows;
Rows theRowsBefore;

std::wstring utf16(const std::string& utf8) {
    std::wstring text(utf8.size(), L'\0');
    text.resize(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                                      static_cast<int>(text.size())));
    return text;
}

void fill(HWND list, const Rows& rows) {
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const std::wstring& row : rows.texts) ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    if (rows.extent > 0) ::SendMessageW(list, LB_SETHORIZONTALEXTENT, rows.extent, 0);
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
}

// The widest row as the list's font draws it, measured before any timing.
int extentOf(HWND list, const Rows& rows) {
    HDC dc = ::GetDC(list);
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (const std::wstring& row : rows.texts) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc, row.c_str(), static_cast<int>(row.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    ::SelectObject(dc, previous);
    ::ReleaseDC(list, dc);
    return widest + 2 * ::GetSystemMetrics(SM_CXEDGE);
}

INT_PTR CALLBACK bareList(HWND dialog, UINT message, WPARAM wParam, LPARAM withExtent) {
    switch (message) {
        case WM_INITDIALOG:
            if (withExtent) {
                theRows.extent = extentOf(::GetDlgItem(dialog, kList), theRows);
                theRowsBefore.extent = extentOf(::GetDlgItem(dialog, kList), theRowsBefore);
            }
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == kFill) fill(::GetDlgItem(dialog, kList), theRows);
            if (LOWORD(wParam) == kFillBefore) fill(::GetDlgItem(dialog, kList), theRowsBefore);
            if (LOWORD(wParam) == IDCANCEL) ::EndDialog(dialog, IDCANCEL);
            return TRUE;
        default: return FALSE;
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    const bool expansion = std::wstring(commandLine) == L"expansion";
    AnalysisState state;
    RecordingView view;
    analyseThreeBody(state, view, expansion ? 17 : 33, expansion ? 3 : 0, 0);
    auto take = [&](FusionList list, Rows& rows) {
        for (const std::string& row : view.rows(list)) rows.texts.push_back(utf16(row));
    };
    if (expansion) {
        expandCombination(state, view, 0, 0);
        take(FusionList::DemonCombos, theRowsBefore);
        expandCombination(state, view, 13, 0);
        take(FusionList::DemonCombos, theRows);
    } else {
        take(FusionList::RaceCombos, theRows);
    }
    return static_cast<int>(::DialogBoxParamW(instance, MAKEINTRESOURCEW(expansion ? 2 : 1), nullptr, bareList, expansion));
}
