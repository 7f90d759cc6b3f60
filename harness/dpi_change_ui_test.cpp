// Moved to a monitor of another scaling, the window takes the rectangle the
// system suggests and lays itself out for that scaling: every text and both
// bounds show whole in the dialog's face at the new DPI, the demon list
// scrolls just past its widest row in that font, and moved back, every
// control stands where it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/dialog_text.h"
#include "harness/shown_face.h"
#include "harness/ui_driver.h"
#include "harness/whole_text.h"
#include "ui/resource.h"

// Where gtest and the standard library look for them: beside RECT.
static bool operator==(const RECT& a, const RECT& b) { return ::EqualRect(&a, &b) != FALSE; }

static std::ostream& operator<<(std::ostream& out, const RECT& rect) {
    return out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace {

class DpiChange : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::SetProcessDPIAware(); }

    DpiChange() {
        HDC screen = ::GetDC(nullptr);
        m_dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        m_otherDpi = m_dpi >= 144 ? 96 : 192;
    }

    // The window's rectangle scaled to `dpi` from the screen's, near the top left.
    RECT suggestedFor(int dpi) const {
        RECT place;
        ::GetWindowRect(program.window(), &place);
        return {8, 8, 8 + ::MulDiv(place.right - place.left, dpi, m_dpi), 8 + ::MulDiv(place.bottom - place.top, dpi, m_dpi)};
    }

    // As the system sends it. Wine hands the rectangle's address on as it
    // is, so the rectangle lies in the program's own memory.
    void moveTo(int dpi, const RECT& suggested) {
        void* remote = ::VirtualAllocEx(program.process(), nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
        ASSERT_NE(remote, nullptr);
        ASSERT_TRUE(::WriteProcessMemory(program.process(), remote, &suggested, sizeof suggested, nullptr));
        send(program.window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote));
        ::VirtualFreeEx(program.process(), remote, 0, MEM_RELEASE);
        program.settle();
    }

    std::vector<RECT> controlPlaces() const {
        std::vector<RECT> places;
        for (HWND child = ::GetWindow(program.window(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
            RECT place;
            ::GetWindowRect(child, &place);
            ::MapWindowPoints(nullptr, program.window(), reinterpret_cast<POINT*>(&place), 2);
            places.push_back(place);
        }
        return places;
    }

    KetrimProcess program;
    // The face stays what it was; only its size follows the scaling.
    std::wstring m_face = faceOfDialog(program.window(), L"種族組み合わせ一覧");
    int m_dpi = 96;
    int m_otherDpi = 192;
};

TEST_F(DpiChange, TakesTheSuggestedRectangleAndShowsEverythingWholeAtTheNewScaling) {
    // 鬼神, LV58トール, 2身解析, 魔神＆地霊: both bounds and two demon rows on show.
    program.pickCombo(IDC_TARGET_RACE, 4);
    program.pickCombo(IDC_TARGET_DEMON, 2);
    program.click(IDC_ANALYSE_TWO);
    program.pickList(IDC_RACE_COMBOS, 0);
    const RECT suggested = suggestedFor(m_otherDpi);
    moveTo(m_otherDpi, suggested);

    RECT place;
    ::GetWindowRect(program.window(), &place);
    EXPECT_EQ(place, suggested);
    const DialogFont font(m_face, m_otherDpi);
    expectChildTextsWhole(program.window(), font);
    for (const auto& [id, bound] : {std::pair{IDC_SUM_MAX, L"111"}, std::pair{IDC_SUM_MIN, L"110"}}) {
        SCOPED_TRACE(toUtf8(bound));
        ASSERT_EQ(widen(program.text(id)), bound);
        expectWhole(program.control(id), bound, font, 0);
    }
    int widest = 0;
    for (const std::string& row : program.rows(IDC_DEMON_COMBOS)) widest = std::max(widest, font.textWidth(widen(row)));
    EXPECT_EQ(::SendMessageW(program.control(IDC_DEMON_COMBOS), LB_GETHORIZONTALEXTENT, 0, 0),
              widest + 2 * ::GetSystemMetrics(SM_CXEDGE));
}

TEST_F(DpiChange, MovedBackEveryControlStandsWhereItStood) {
    RECT start;
    ::GetWindowRect(program.window(), &start);
    const std::vector<RECT> places = controlPlaces();
    moveTo(m_otherDpi, suggestedFor(m_otherDpi));
    EXPECT_NE(controlPlaces(), places) << "laid out for the other scaling";
    moveTo(m_dpi, start);
    EXPECT_EQ(controlPlaces(), places);
}

}  // namespace
