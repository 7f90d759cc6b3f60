/*
 * Drives a running ketrim from outside through its about box: opens it by the system menu's keys
 * or through the driver, reads its texts, and closes it by OK or Escape. The menu item's own text
 * is read from the executable's resources instead. The closing tests call settle() before they
 * check that the box is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/ui_driver.h"
#include "ui/resource.h"

namespace {

class AboutBox : public ::testing::Test {
protected:
    HWND openAboutBox() { return program.openAboutBox(); }

    // gtest builds a new fixture for each test, so no test inherits a window left open by another.
    KetrimProcess program;
};

// Under Wine the system menu cannot be read from another process; a user's
// keys reach it all the same. (Wine's own "About Wine" item takes the 'A'.)
TEST_F(AboutBox, LastSystemMenuItemOpensTheAboutBox) {
    program.systemCommand(SC_KEYMENU, ' ');
    program.settle();
    program.pressKey(VK_END);
    program.pressKey(VK_RETURN);
    HWND about = program.waitForOtherDialog();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(program.text(about), "ketrimのﾊﾞｰｼﾞｮﾝ情報");
}

TEST_F(AboutBox, MenuItemTextIsStringResource101) {
    HMODULE image = ::LoadLibraryExW(programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(image, nullptr);
    // Zeroed, so that a failed load compares as an empty text.
    wchar_t text[64] = {};
    ::LoadStringW(image, IDS_ABOUTBOX, text, 64);
    EXPECT_EQ(toUtf8(text), "ketrim のﾊﾞｰｼﾞｮﾝ情報(&A)...");
    ::FreeLibrary(image);
}

TEST_F(AboutBox, OpensModallyOverTheMainWindowAndClosesWithOk) {
    HWND about = openAboutBox();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(program.text(about), "ketrimのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(::GetWindow(about, GW_OWNER), program.window());
    EXPECT_FALSE(::IsWindowEnabled(program.window()));
    const std::vector<std::string> texts = program.childTexts(about);
    // Stops the test on another count, as the indexes below rely on it.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "ketrim Version 2.1");
    EXPECT_EQ(texts[2], "OK");

    ::PostMessageW(::GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
    // The click is only posted, so the box may still be open until the program has settled.
    program.settle();
    EXPECT_FALSE(::IsWindow(about));
    EXPECT_TRUE(::IsWindowEnabled(program.window()));
    EXPECT_TRUE(program.isRunning());
}

TEST_F(AboutBox, ClosesWithEscape) {
    HWND about = openAboutBox();
    ASSERT_NE(about, nullptr);
    program.pressKey(VK_ESCAPE);
    program.settle();
    EXPECT_FALSE(::IsWindow(about));
    EXPECT_TRUE(program.isRunning());
}

}  // namespace
