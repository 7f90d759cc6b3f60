// Every Japanese text of both windows and of the message box is drawn with
// glyphs, not the empty boxes of a font that lacks them, and each window's
// texts in one face: its ink is alike the same text drawn by the test in one
// of the Japanese faces the machine has, the same face for every text of a
// window. Which face that is, is the program's choice; boxes match none.
// Meant for a prefix with none of our font settings too, as a user's own
// would be, and for machines with other fonts installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/dialog_text.h"
#include "harness/picture.h"
#include "harness/shown_face.h"
#include "harness/ui_driver.h"
#include "ui/resource.h"

namespace {

// Glyphs of one face match their own drawing far above this; boxes in
// place of glyphs, or another face, fall far below it.
constexpr double kAlike = 0.6;

std::string narrow(const std::wstring& text) {
    std::string utf8(text.size() * 3, '\0');
    utf8.resize(::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

// One size of every Japanese face, as fonts to draw in.
class JapaneseFonts {
public:
    explicit JapaneseFonts(LONG height) {
        for (const std::wstring& face : japaneseFaces()) {
            LOGFONTW wanted{};
            wanted.lfHeight = height;
            wanted.lfWeight = FW_NORMAL;
            wanted.lfCharSet = DEFAULT_CHARSET;
            face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
            m_fonts.emplace_back(face, ::CreateFontIndirectW(&wanted));
        }
    }
    ~JapaneseFonts() {
        for (const auto& [face, font] : m_fonts) ::DeleteObject(font);
    }
    JapaneseFonts(const JapaneseFonts&) = delete;
    JapaneseFonts& operator=(const JapaneseFonts&) = delete;

    const std::vector<std::pair<std::wstring, HFONT>>& fonts() const { return m_fonts; }

private:
    std::vector<std::pair<std::wstring, HFONT>> m_fonts;
};

class Glyphs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::SetProcessDPIAware(); }

    Glyphs() {
        HDC screen = ::GetDC(nullptr);
        m_dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
    }

    // Some one face, at one of the heights, draws every text alike what it shows.
    void expectOneJapaneseFace(const std::vector<ShownText>& texts, const std::vector<LONG>& heights) {
        ASSERT_FALSE(texts.empty());
        std::vector<double> best(texts.size(), 0);
        std::vector<std::wstring> bestFace(texts.size());
        for (const LONG height : heights) {
            const JapaneseFonts fonts(height);
            ASSERT_FALSE(fonts.fonts().empty()) << "no Japanese face installed";
            for (const auto& [face, font] : fonts.fonts()) {
                bool everyText = true;
                for (std::size_t k = 0; k < texts.size(); ++k) {
                    const double likeness = likenessIn(texts[k], font);
                    if (likeness > best[k]) best[k] = likeness, bestFace[k] = face;
                    everyText = everyText && likeness >= kAlike;
                }
                if (everyText) return;
            }
        }
        for (std::size_t k = 0; k < texts.size(); ++k)
            ADD_FAILURE() << narrow(texts[k].text) << ": at best " << best[k] << " alike, in " << narrow(bestFace[k]);
        ADD_FAILURE() << "no one Japanese face draws every text as shown";
    }

    LONG dialogHeight() const { return -::MulDiv(9, m_dpi, 72); }

    // The texts of a dialog's static controls and buttons; a check box's
    // square is no text, so its caption stands on its own.
    std::vector<ShownText> textsOf(HWND dialog) {
        std::vector<ShownText> texts;
        for (HWND child : textControlsOf(dialog)) {
            texts.push_back(shownTextOf(child, m_dpi));
            if (isCheckBox(child)) {
                ShownText& caption = texts.back();
                auto inkedColumn = [&](int x) { return inkOf(caption.picture, {x, 0, x + 1, caption.picture.height}).any(); };
                int x = 0;
                while (x < caption.picture.width && !inkedColumn(x)) ++x;
                while (x < caption.picture.width && inkedColumn(x)) ++x;
                EXPECT_LT(x, caption.picture.width) << "a square and then its caption";
                caption.area.left = x;
                caption.format = DT_SINGLELINE;
                caption.width = 0;
            }
        }
        return texts;
    }

    int m_dpi = 96;
    KetrimProcess program;
};

TEST_F(Glyphs, MainWindowTextsAreDrawnWithGlyphsInOneJapaneseFace) {
    expectOneJapaneseFace(textsOf(program.window()), {dialogHeight()});
}

TEST_F(Glyphs, AboutBoxTextsAreDrawnWithGlyphsInOneJapaneseFace) {
    HWND about = program.openAboutBox();
    ASSERT_NE(about, nullptr);
    expectOneJapaneseFace(textsOf(about), {dialogHeight()});
}

TEST_F(Glyphs, GoodbyeMessageIsDrawnWithGlyphs) {
    program.clickWithoutWaiting(IDC_EXIT);
    HWND message = program.waitForOtherDialog();
    ASSERT_NE(message, nullptr);
    program.settle();
    // A message box's text is the static control 0xFFFF, in the system's
    // message font or the dialogs' font, whichever shows it.
    HWND text = ::GetDlgItem(message, 0xFFFF);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(program.text(text), "終了します");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    expectOneJapaneseFace({shownTextOf(text, m_dpi)}, {metrics.lfMessageFont.lfHeight, dialogHeight()});
}

}  // namespace
