#include "harness/whole_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "harness/picture.h"
#include "harness/ui_driver.h"

namespace {

// Antialiased edges may fall either side of the ink threshold.
constexpr int kTolerance = 1;

}  // namespace

// The shown ink must match the unclipped ink in size, and stay off the edges
// where the control clips.
void expectWhole(HWND control, const std::wstring& text, const DialogFont& font, int textAreaWidth, int inset) {
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    send(control, WM_NULL);
    Picture shown = clientPicture(control);
    const RECT inside{inset, inset, shown.width - inset, shown.height - inset};
    // On a busy machine the paint can reach the screen after two alike
    // blank looks: a text that never shows still fails, two seconds on.
    for (int look = 0; look < 20 && !inkOf(shown, inside).any(); ++look) {
        ::Sleep(100);
        shown = clientPicture(control);
    }
    const Ink ink = inkOf(shown, inside);
    const Ink whole = inkOf(drawnText(text, font.handle(), drawTextFormatOf(control), textAreaWidth));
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


void expectChildTextsWhole(HWND dialog, const DialogFont& font) {
    for (HWND child : textControlsOf(dialog)) {
        std::wstring text(::GetWindowTextLengthW(child) + 1, L'\0');
        text.resize(::GetWindowTextW(child, text.data(), static_cast<int>(text.size())));
        SCOPED_TRACE(toUtf8(text));
        RECT client;
        ::GetClientRect(child, &client);
        expectWhole(child, text, font, drawTextFormatOf(child) & DT_SINGLELINE ? 0 : client.right, textInset(child, font.dpi()));
    }
}
