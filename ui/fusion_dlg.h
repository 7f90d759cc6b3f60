#pragma once

#include "analysis/fusion_view.h"
#include "classlib/controls.h"
#include "classlib/dialog.h"
#include "ui/resource.h"
#include "ui/row_widths.h"

// The main window: each user action becomes one call of the fusion analysis,
// which writes back through FusionView.
class CFusionDlg : public CDialog, private FusionView {
public:
    explicit CFusionDlg(CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter must not close the window.
    void OnOK() override {}

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnSelchangeTargetRace();
    void OnAnalyseTwo();
    void OnAnalyseThree();
    void OnExit();
    void OnSelchangeRaceCombos();
    // The check box is only read, by the other handlers.
    void OnUseHall() {}
    LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void clearList(FusionList list) override;
    void appendRow(FusionList list, const FusionRow& row) override;
    void selectRow(FusionList list, int row) override;
    void setBoxText(BoundBox box, std::string_view text) override;

    int roster() const { return m_useHall.GetCheck(); }
    void fitBoundBoxes();
    void setDemonComboExtent();

    // A list of hundreds of rows is drawn once, when it is full, not at every row.
    template <class Fill>
    static void fillWithoutRedrawing(CWnd& list, Fill fill) {
        list.SetRedraw(FALSE);
        fill();
        list.SetRedraw(TRUE);
        list.Invalidate();
    }

    CButton m_useHall;
    CListBox m_demonCombos;
    CListBox m_raceCombos;
    CEdit m_sumMin;
    CEdit m_sumMax;
    CComboBox m_targetDemon;
    CComboBox m_targetRace;
    HICON m_hIcon;

    RowWidths m_demonComboWidths{m_demonCombos};
    int m_widestDemonCombo = 0;
};
