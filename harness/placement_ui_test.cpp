// Where the windows open: the main window in the middle of its monitor's
// work area, the about box over the main window. Run at the prefix's own
// scaling; make test runs it at 192 DPI too.
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/ui_driver.h"

namespace {

// The dialog's rectangle is rounded to whole pixels on either side.
constexpr LONG kTolerance = 2;

void expectCentredOn(HWND window, const RECT& around) {
    RECT place;
    ::GetWindowRect(window, &place);
    EXPECT_LE(std::labs((place.left + place.right) - (around.left + around.right)) / 2, kTolerance)
        << "left " << place.left << ", right " << place.right << " within " << around.left << " to " << around.right;
    EXPECT_LE(std::labs((place.top + place.bottom) - (around.top + around.bottom)) / 2, kTolerance)
        << "top " << place.top << ", bottom " << place.bottom << " within " << around.top << " to " << around.bottom;
}

class Placement : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::SetProcessDPIAware(); }

    KetrimProcess program;
};

TEST_F(Placement, MainWindowOpensInTheMiddleOfItsMonitorsWorkArea) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(program.window(), MONITOR_DEFAULTTONEAREST), &monitor));
    expectCentredOn(program.window(), monitor.rcWork);
}

TEST_F(Placement, AboutBoxOpensOverTheMainWindow) {
    HWND about = program.openAboutBox();
    ASSERT_NE(about, nullptr);
    RECT mainWindow;
    ::GetWindowRect(program.window(), &mainWindow);
    expectCentredOn(about, mainWindow);
}

}  // namespace
