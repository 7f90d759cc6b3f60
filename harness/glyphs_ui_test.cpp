// Every Japanese text of both windows and of the message box is drawn with
// glyphs, not the empty boxes of a font that lacks them: its ink is alike the
// same text drawn by the test in the face the program should take. Meant for
// a prefix with none of our font settings too, as a user's own would be.
#include <gtest/gtest.h>

#include <string>

#include "harness/dialog_text.h"
#include "harness/picture.h"
#include "harness/ui_driver.h"
#include "ui/resource.h"

namespace {

// Glyphs of one face match their own drawing far above this; boxes in
// place of glyphs, or another face, fall far below it.
constexpr double kAlike = 0.6;

class Glyphs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::SetProcessDPIAware(); }

    // The text of a static control or button, against the test's drawing in
    // `drawnIn` (the dialogs' font unless said).
    void expectGlyphs(HWND control, HFONT drawnIn = nullptr) {
        const std::wstring text = widen(program.text(control));
        SCOPED_TRACE(program.text(control));
        RECT client;
        ::GetClientRect(control, &client);
        ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const Picture shown = clientPicture(control);
        const int inset = textInset(control, font.dpi());
        const UINT format = drawTextFormatOf(control);
        const Picture drawn = drawnText(text, drawnIn != nullptr ? drawnIn : font.handle(), format,
                                        format & DT_SINGLELINE ? 0 : client.right);
        EXPECT_GE(inkLikeness(shown, {inset, inset, shown.width - inset, shown.height - inset}, drawn), kAlike);
    }

    void expectChildGlyphs(HWND dialog) {
        int texts = 0;
        for (HWND child : textControlsOf(dialog)) {
            // The check box's square is no text; its caption alone is compared below.
            if (isCheckBox(child)) continue;
            expectGlyphs(child);
            ++texts;
        }
        EXPECT_GT(texts, 0);
    }

    DialogFont font{expectedDialogFace(L"種族組み合わせ一覧終了します")};
    KetrimProcess program;
};

TEST_F(Glyphs, MainWindowTextsAreDrawnWithGlyphs) { expectChildGlyphs(program.window()); }

TEST_F(Glyphs, AboutBoxTextsAreDrawnWithGlyphs) {
    HWND about = program.openAboutBox();
    ASSERT_NE(about, nullptr);
    expectChildGlyphs(about);
}

TEST_F(Glyphs, GoodbyeMessageIsDrawnWithGlyphs) {
    program.clickWithoutWaiting(IDC_EXIT);
    HWND message = program.waitForOtherDialog();
    ASSERT_NE(message, nullptr);
    program.settle();
    // A message box's text is the static control 0xFFFF, in the system's
    // message font where that has the glyphs, in the dialogs' font where not.
    HWND text = ::GetDlgItem(message, 0xFFFF);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(program.text(text), "終了します");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT messageFont = ::CreateFontIndirectW(&metrics.lfMessageFont);
    expectGlyphs(text, hasGlyphs(messageFont, L"終了します") ? messageFont : font.handle());
    ::DeleteObject(messageFont);
}

// A check box's caption stands right of its square, past a column without
// ink: compared on its own.
TEST_F(Glyphs, CheckBoxCaptionIsDrawnWithGlyphs) {
    HWND box = program.control(IDC_USE_HALL);
    const Picture shown = clientPicture(box);
    auto inkedColumn = [&](int x) { return inkOf(shown, {x, 0, x + 1, shown.height}).any(); };
    int x = 0;
    while (x < shown.width && !inkedColumn(x)) ++x;
    while (x < shown.width && inkedColumn(x)) ++x;
    ASSERT_LT(x, shown.width) << "a square and then its caption";
    const Picture drawn = drawnText(widen(program.text(box)), font.handle(), DT_SINGLELINE);
    EXPECT_GE(inkLikeness(shown, {x, 0, shown.width, shown.height}, drawn), kAlike);
}

}  // namespace
