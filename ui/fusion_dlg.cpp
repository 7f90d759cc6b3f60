#include "ui/fusion_dlg.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "analysis/fusion_analysis.h"
#include "analysis/fusion_rules.h"
#include "classlib/cstring.h"
#include "classlib/device_context.h"
#include "classlib/win_app.h"
#include "data/races.h"
#include "ui/about_dlg.h"
#include "ui/icon_origin.h"
#include "ui/label_fit.h"

namespace {

// The window's analyses leave their bounds here for its expansions: one for
// the process, zero at start, outliving the window, never reset.
AnalysisState theAnalysisState;

}  // namespace

CFusionDlg::CFusionDlg(CWnd* pParent)
    : CDialog(IDD_MAIN, pParent),
      m_hIcon(::LoadIconW(AfxFindResourceHandle(MAKEINTRESOURCEW(IDR_MAINFRAME), RT_GROUP_ICON),
                          MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

void CFusionDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_USE_HALL, m_useHall);
    DDX_Control(pDX, IDC_DEMON_COMBOS, m_demonCombos);
    DDX_Control(pDX, IDC_RACE_COMBOS, m_raceCombos);
    DDX_Control(pDX, IDC_SUM_MIN, m_sumMin);
    DDX_Control(pDX, IDC_SUM_MAX, m_sumMax);
    DDX_Control(pDX, IDC_TARGET_DEMON, m_targetDemon);
    DDX_Control(pDX, IDC_TARGET_RACE, m_targetRace);
}

BEGIN_MESSAGE_MAP(CFusionDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_CBN_SELCHANGE(IDC_TARGET_RACE, OnSelchangeTargetRace)
    ON_BN_CLICKED(IDC_ANALYSE_TWO, OnAnalyseTwo)
    ON_BN_CLICKED(IDC_ANALYSE_THREE, OnAnalyseThree)
    ON_BN_CLICKED(IDC_EXIT, OnExit)
    ON_LBN_SELCHANGE(IDC_RACE_COMBOS, OnSelchangeRaceCombos)
    ON_BN_CLICKED(IDC_USE_HALL, OnUseHall)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
END_MESSAGE_MAP()

BOOL CFusionDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // "精霊" and "合体不能" are never targets.
    for (RaceId race = 0; race < kTargetRaceCount; ++race) m_targetRace.AddString(CString(RaceNames[race]));
    m_targetRace.SetCurSel(0);
    listRoster(*this, 0, 0);

    CMenu sysMenu = GetSystemMenu(FALSE);
    if (sysMenu.GetSafeHmenu() != nullptr) {
        CString aboutMenu;
        aboutMenu.LoadString(IDS_ABOUTBOX);
        if (!aboutMenu.IsEmpty()) {
            sysMenu.AppendMenu(MF_SEPARATOR);
            sysMenu.AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutMenu);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    fitBoundBoxes();
    fitWrappedLabels(*this);
    return TRUE;
}

void CFusionDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CFusionDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    const IconOrigin origin = centredIconOrigin(rect.right - rect.left, rect.bottom - rect.top, cxIcon, cyIcon);
    dc.DrawIcon(origin.x, origin.y, m_hIcon);
}

HCURSOR CFusionDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CFusionDlg::OnSelchangeTargetRace() { listRoster(*this, roster(), m_targetRace.GetCurSel()); }

void CFusionDlg::OnAnalyseTwo() {
    fillWithoutRedrawing(m_raceCombos, [&] {
        analyseTwoBody(theAnalysisState, *this, m_targetRace.GetCurSel(), m_targetDemon.GetCurSel(), roster());
    });
}

void CFusionDlg::OnAnalyseThree() {
    fillWithoutRedrawing(m_raceCombos, [&] {
        analyseThreeBody(theAnalysisState, *this, m_targetRace.GetCurSel(), m_targetDemon.GetCurSel(), roster());
    });
}

void CFusionDlg::OnExit() {
    AfxMessageBox(L"終了します", MB_OK);
    CDialog::OnOK();
}

void CFusionDlg::OnSelchangeRaceCombos() {
    fillWithoutRedrawing(m_demonCombos, [&] {
        expandCombination(theAnalysisState, *this, m_raceCombos.GetCurSel(), roster());
        // Set while redrawing is held back, the scroll bar too is drawn once.
        setDemonComboExtent();
    });
}

// The horizontal scroll bar reaches just past the widest row; rows are drawn
// a little in from the list's edge.
void CFusionDlg::setDemonComboExtent() {
    m_demonCombos.SetHorizontalExtent(m_widestDemonCombo > 0 ? m_widestDemonCombo + 2 * ::GetSystemMetrics(SM_CXEDGE) : 0);
}

// On a monitor of another scaling: the controls in fonts for it, then what
// was measured in the old fonts measured again, the rows on show included.
LRESULT CFusionDlg::OnDpiChanged(WPARAM wParam, LPARAM lParam) {
    CDialog::OnDpiChanged(wParam, lParam);
    fitBoundBoxes();
    fitWrappedLabels(*this);
    m_widestDemonCombo = 0;
    {
        CClientDC dc(&m_demonCombos);
        const HGDIOBJ previousFont = dc.SelectObject(m_demonCombos.GetFont());
        for (int row = 0, rows = m_demonCombos.GetCount(); row < rows; ++row) {
            std::wstring text(m_demonCombos.GetTextLen(row) + 1, L'\0');
            const int length = m_demonCombos.GetText(row, text.data());
            m_widestDemonCombo = std::max(m_widestDemonCombo, static_cast<int>(dc.GetTextExtent(text.c_str(), length).cx));
        }
        dc.SelectObject(previousFont);
    }
    setDemonComboExtent();
    return 0;
}

// A bound must show whole, but three digits of some fonts at some scalings
// do not fit the box inside its default margins, nor even inside its sunken
// frame: give up what it takes of the margins, then of the frame.
void CFusionDlg::fitBoundBoxes() {
    int digits = 1;
    for (std::int32_t rest = kLargestBound; rest >= 10; rest /= 10) ++digits;
    int widest = 0;
    {
        // Both boxes have the dialog's font.
        CClientDC dc(&m_sumMax);
        const HGDIOBJ previousFont = dc.SelectObject(m_sumMax.GetFont());
        for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
            const std::wstring number(digits, digit);
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(number.c_str(), digits).cx));
        }
        dc.SelectObject(previousFont);
    }
    for (CEdit* box : {&m_sumMax, &m_sumMin}) {
        RECT client;
        box->GetClientRect(&client);
        if (client.right < widest && (box->GetExStyle() & WS_EX_CLIENTEDGE)) {
            // A one-pixel line in place of the two-pixel sunken edge.
            box->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
            box->ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
            box->GetClientRect(&client);
        }
        const DWORD margins = box->GetMargins();
        const int spare = std::max(0, static_cast<int>(client.right) - widest);
        if (LOWORD(margins) + HIWORD(margins) > spare) box->SetMargins(spare / 2, spare - spare / 2);
    }
}

void CFusionDlg::clearList(FusionList list) {
    switch (list) {
        case FusionList::TargetDemons: m_targetDemon.ResetContent(); break;
        case FusionList::RaceCombos: m_raceCombos.ResetContent(); break;
        case FusionList::DemonCombos:
            m_demonCombos.ResetContent();
            m_widestDemonCombo = 0;
            m_demonComboWidths.takeListFont();
            break;
    }
}

void CFusionDlg::appendRow(FusionList list, const FusionRow& fusionRow) {
    const std::string_view text = fusionRow.text;
    const CString row(text);
    switch (list) {
        case FusionList::TargetDemons: m_targetDemon.AddString(row); break;
        case FusionList::RaceCombos: m_raceCombos.AddString(row); break;
        case FusionList::DemonCombos:
            m_demonCombos.AddString(row);
            m_widestDemonCombo = std::max(m_widestDemonCombo, m_demonComboWidths.widthOf(text));
            break;
    }
}

void CFusionDlg::selectRow(FusionList list, int row) {
    switch (list) {
        case FusionList::TargetDemons: m_targetDemon.SetCurSel(row); break;
        case FusionList::RaceCombos: m_raceCombos.SetCurSel(row); break;
        case FusionList::DemonCombos: m_demonCombos.SetCurSel(row); break;
    }
}

void CFusionDlg::setBoxText(BoundBox box, std::string_view text) {
    (box == BoundBox::SumMax ? m_sumMax : m_sumMin).SetWindowText(CString(text));
}
