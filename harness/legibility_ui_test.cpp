// Every text of both windows shows whole: the ink on screen is as wide and
// as high as the same text drawn unclipped in the dialog's font. Run at the
// prefix's own scaling; make test runs it at several.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/fusion_analysis.h"
#include "analysis/recording_view.h"
#include "data/roster.h"
#include "harness/picture.h"
#include "harness/ui_driver.h"
#include "ui/resource.h"

namespace {

// Antialiased edges may fall either side of the ink threshold.
constexpr int kTolerance = 1;

std::wstring widen(const std::string& utf8) {
    std::wstring text(utf8.size(), L'\0');
    text.resize(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                                      static_cast<int>(text.size())));
    return text;
}

std::wstring classOf(HWND window) {
    wchar_t name[64];
    return std::wstring(name, ::GetClassNameW(window, name, 64));
}

// The face the dialogs' template asks for, 9 points at the screen's scaling,
// as the font mapper gives it for Japanese text.
class DialogFont {
public:
    DialogFont() {
        HDC screen = ::GetDC(nullptr);
        m_dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        LOGFONTW wanted{};
        wanted.lfHeight = -::MulDiv(9, m_dpi, 72);
        wanted.lfWeight = FW_NORMAL;
        wanted.lfCharSet = SHIFTJIS_CHARSET;
        wcscpy_s(wanted.lfFaceName, L"ＭＳ Ｐゴシック");
        m_font = ::CreateFontIndirectW(&wanted);
    }
    ~DialogFont() { ::DeleteObject(m_font); }
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    HFONT handle() const { return m_font; }
    int dpi() const { return m_dpi; }

    int textWidth(const std::wstring& text) const {
        HDC screen = ::GetDC(nullptr);
        HGDIOBJ previous = ::SelectObject(screen, m_font);
        SIZE size{};
        ::GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
        ::SelectObject(screen, previous);
        ::ReleaseDC(nullptr, screen);
        return size.cx;
    }

private:
    HFONT m_font;
    int m_dpi = 96;
};

// How the control draws its text, as DrawText flags.
UINT formatOf(HWND control) {
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    if (classOf(control) == L"Button") return DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    if ((style & SS_TYPEMASK) == SS_CENTER) format |= DT_CENTER;
    if (style & SS_CENTERIMAGE) return format | DT_VCENTER | DT_SINGLELINE;
    return format | DT_WORDBREAK | DT_EXPANDTABS;
}

// The shown ink must match the unclipped ink in size, and stay off the edges
// where the control clips. A push button's frame is no text: only the ink
// inside `inset` counts.
void expectWhole(HWND control, const std::wstring& text, const DialogFont& font, int textAreaWidth, int inset = 0) {
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    send(control, WM_NULL);
    const Picture shown = clientPicture(control);
    const RECT inside{inset, inset, shown.width - inset, shown.height - inset};
    const Ink ink = inkOf(shown, inside);
    const Ink whole = inkOf(drawnText(text, font.handle(), formatOf(control), textAreaWidth));
    ASSERT_TRUE(ink.any()) << "nothing shown";
    EXPECT_GE(ink.width(), whole.width() - kTolerance) << "cut at the side: " << ink.width() << " of " << whole.width() << " px";
    EXPECT_GE(ink.height(), whole.height() - kTolerance) << "cut at the bottom: " << ink.height() << " of " << whole.height() << " px";
    // Ink up against the edge where the control clips has no tolerance.
    if (ink.right == inside.right) {
        EXPECT_GE(ink.width(), whole.width()) << "cut at the right edge";
    }
    if (ink.bottom == inside.bottom) {
        EXPECT_GE(ink.height(), whole.height()) << "cut at the bottom edge";
    }
}

class Legibility : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::SetProcessDPIAware(); }

    void expectChildTextsWhole(HWND dialog) {
        for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            const std::wstring cls = classOf(child);
            const LONG style = ::GetWindowLongW(child, GWL_STYLE);
            if ((cls != L"Static" && cls != L"Button") || (style & SS_TYPEMASK) == SS_ICON) continue;
            const std::wstring text = widen(program.text(child));
            SCOPED_TRACE(program.text(child));
            RECT client;
            ::GetClientRect(child, &client);
            const bool checkBox = cls == L"Button" && (style & BS_TYPEMASK) == BS_AUTOCHECKBOX;
            // The frame and the focus rectangle lie within this of a push button's edge.
            const int inset = cls == L"Button" && !checkBox ? ::MulDiv(4, font.dpi(), 96) : 0;
            expectWhole(child, text, font, formatOf(child) & DT_SINGLELINE ? 0 : client.right, inset);
        }
    }

    DialogFont font;
    KetrimProcess program;
};

TEST_F(Legibility, EveryBoundShowsItsWholeNumber) {
    // One analysis for each number a box can show, found through the analysis.
    std::set<std::string> shown[2];
    RecordingView expected;
    for (const bool threeBody : {false, true})
        for (RaceId race = 0; race < kTargetRaceCount; ++race)
            forEachDemon(0, race, [&](int slot) {
                theAnalysisState = AnalysisState{};
                (threeBody ? analyseThreeBody : analyseTwoBody)(expected, race, slot, 0);
                const std::string sumMax = expected.box(BoundBox::SumMax);
                const std::string sumMin = expected.box(BoundBox::SumMin);
                if (theAnalysisState.mode == AnalysisMode::None || (shown[0].count(sumMax) && shown[1].count(sumMin))) return;
                program.pickCombo(IDC_TARGET_RACE, race);
                program.pickCombo(IDC_TARGET_DEMON, slot);
                program.click(threeBody ? IDC_ANALYSE_THREE : IDC_ANALYSE_TWO);
                SCOPED_TRACE(std::string(RaceNames[race]) + " " + labelAt(0, race, slot) + (threeBody ? " 3身" : " 2身"));
                ASSERT_EQ(program.text(IDC_SUM_MAX), sumMax);
                for (const auto& [id, text, seen] : {std::tuple{IDC_SUM_MAX, sumMax, &shown[0]}, std::tuple{IDC_SUM_MIN, sumMin, &shown[1]}}) {
                    if (seen->count(text)) continue;
                    SCOPED_TRACE(text);
                    expectWhole(program.control(id), widen(text), font, 0);
                    seen->insert(text);
                }
            });
    EXPECT_TRUE(shown[0].count("287")) << "魔王 LV99ルシファー 3身解析, the largest bound";
    EXPECT_GT(shown[0].size() + shown[1].size(), 200u);
}

TEST_F(Legibility, MainWindowTextsShowWhole) { expectChildTextsWhole(program.window()); }

TEST_F(Legibility, AboutBoxTextsShowWhole) {
    program.systemCommand(IDM_ABOUTBOX);
    HWND about = program.waitForOtherDialog();
    ASSERT_NE(about, nullptr);
    program.settle();
    expectChildTextsWhole(about);
}

// Rows are measured rather than looked at: a list shows a few of them at a time.
TEST_F(Legibility, EveryRowFitsTheWidthOfItsList) {
    auto clientWidth = [&](int id) {
        RECT client;
        ::GetClientRect(program.control(id), &client);
        return static_cast<int>(client.right);
    };
    // The drop-down lists are as wide as their boxes; their rows stand left of the arrow.
    const int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
    const int edges = 2 * ::GetSystemMetrics(SM_CXEDGE);
    struct Rows {
        int id;
        int room;
        std::vector<std::string> texts;
    };
    std::vector<Rows> lists = {{IDC_TARGET_RACE, clientWidth(IDC_TARGET_RACE) - arrow - edges, {}},
                               {IDC_TARGET_DEMON, clientWidth(IDC_TARGET_DEMON) - arrow - edges, {}}};
    for (RaceId race = 0; race < kTargetRaceCount; ++race) {
        lists[0].texts.emplace_back(RaceNames[race]);
        forEachDemon(0, race, [&](int slot) { lists[1].texts.emplace_back(labelAt(0, race, slot)); });
    }
    // The race-combination list has no horizontal scroll bar: every row of every
    // analysis must fit beside its vertical one.
    program.pickCombo(IDC_TARGET_RACE, 33);
    program.click(IDC_ANALYSE_THREE);
    Rows raceCombos{IDC_RACE_COMBOS, clientWidth(IDC_RACE_COMBOS) - edges, {}};
    RecordingView expected;
    for (const bool threeBody : {false, true})
        for (RaceId race = 0; race < kTargetRaceCount; ++race) {
            (threeBody ? analyseThreeBody : analyseTwoBody)(expected, race, 0, 0);
            for (const std::string& row : expected.rows(FusionList::RaceCombos)) raceCombos.texts.push_back(row);
        }
    lists.push_back(raceCombos);
    for (const Rows& list : lists)
        for (const std::string& text : list.texts) EXPECT_LE(font.textWidth(widen(text)), list.room) << text;
}

}  // namespace
