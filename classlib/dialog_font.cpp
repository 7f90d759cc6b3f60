#include "classlib/dialog_font.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const wchar_t* kUsualJapaneseFaces[] = {L"Meiryo UI", L"Yu Gothic UI", L"MS UI Gothic", L"MS PGothic",
                                                  L"MS Gothic"};

// A font selected into a screen device context for as long as it lives.
class ScreenFont {
public:
    ScreenFont(const std::wstring& face, BYTE charset) : m_dc(::GetDC(nullptr)) {
        LOGFONTW wanted{};
        wanted.lfHeight = -16;
        wanted.lfWeight = FW_NORMAL;
        wanted.lfCharSet = charset;
        face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
        m_font = ::CreateFontIndirectW(&wanted);
        m_previous = ::SelectObject(m_dc, m_font);
    }
    ~ScreenFont() {
        ::SelectObject(m_dc, m_previous);
        ::DeleteObject(m_font);
        ::ReleaseDC(nullptr, m_dc);
    }
    ScreenFont(const ScreenFont&) = delete;
    ScreenFont& operator=(const ScreenFont&) = delete;

    // The face the mapper took.
    std::wstring face() const {
        wchar_t name[LF_FACESIZE] = {};
        ::GetTextFaceW(m_dc, LF_FACESIZE, name);
        return name;
    }

    // The flag's name says the opposite of what it means.
    bool isProportional() const {
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(m_dc, &metrics);
        return (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0;
    }

    bool hasGlyphsFor(const std::wstring& texts) const { return fontHasGlyphs(m_font, texts); }

private:
    HDC m_dc;
    HFONT m_font;
    HGDIOBJ m_previous;
};

// As the dialog manager makes the font: by the face's name alone, since not
// every dialog manager passes the template's character set on.
bool showsWith(const std::wstring& face, const std::wstring& texts) {
    return ScreenFont(face, DEFAULT_CHARSET).hasGlyphsFor(texts);
}

bool isProportional(const std::wstring& face) { return ScreenFont(face, DEFAULT_CHARSET).isProportional(); }

int CALLBACK collectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
    // Faces for vertical writing begin with '@'.
    if (font->lfFaceName[0] != L'@') reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
    return 1;
}

// Every installed face that has the character set.
std::vector<std::wstring> facesOf(BYTE charset) {
    std::vector<std::wstring> faces;
    LOGFONTW wanted{};
    wanted.lfCharSet = charset;
    HDC dc = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(dc, &wanted, collectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ::ReleaseDC(nullptr, dc);
    return faces;
}

// Faces drawn for Japanese; fallback faces drawn for Chinese first (Droid
// Sans Fallback) show some kanji in their Chinese forms.
bool isMadeForJapanese(const std::wstring& face) {
    constexpr const wchar_t* kJapaneseFamilies[] = {
        L"IPA",         L"Noto Sans CJK JP", L"Noto Serif CJK JP", L"Noto Sans Mono CJK JP", L"VL ",
        L"Takao",       L"Meiryo",           L"メイリオ",          L"Yu Gothic",             L"游ゴシック",
        L"MS Gothic",   L"MS PGothic",       L"MS UI Gothic",      L"ＭＳ ",
    };
    for (const wchar_t* family : kJapaneseFamilies)
        if (face.starts_with(family)) return true;
    return false;
}

// Whether every text of the template shows whole in its control when the
// dialog is laid out in `face`: the dialog manager's base units of that
// face turn the controls' dialog units into pixels. A wrapping label may
// grow in height, so only its width counts.
bool fitsTheTemplate(const std::wstring& face, const DialogTemplate& dialog) {
    HDC dc = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    LOGFONTW wanted{};
    wanted.lfHeight = -::MulDiv(dialog.pointSize(), dpi, 72);
    wanted.lfWeight = dialog.weight();
    wanted.lfItalic = dialog.italic();
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    HFONT font = ::CreateFontIndirectW(&wanted);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    const SIZE base = dialogBaseUnits(dc);
    bool fits = true;
    for (const DialogItem& item : dialog.items()) {
        if (item.text.empty()) continue;
        const int width = ::MulDiv(item.cx, base.cx, 4);
        const DWORD type = item.style & SS_TYPEMASK;
        const DWORD buttonType = item.style & BS_TYPEMASK;
        int room = width;
        UINT format = DT_SINGLELINE;
        if (item.isOfClass(L"Static")) {
            if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP)
                continue;
            if ((type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) && !(item.style & SS_CENTERIMAGE))
                format = DT_WORDBREAK | DT_EXPANDTABS;
            if (item.style & SS_NOPREFIX) format |= DT_NOPREFIX;
        } else if (item.isOfClass(L"Button")) {
            // A push button's frame, a check box's square, take room from the text.
            if (buttonType == BS_PUSHBUTTON || buttonType == BS_DEFPUSHBUTTON)
                room -= 2 * ::MulDiv(4, dpi, 96);
            else if (buttonType == BS_CHECKBOX || buttonType == BS_AUTOCHECKBOX || buttonType == BS_RADIOBUTTON ||
                     buttonType == BS_AUTORADIOBUTTON || buttonType == BS_3STATE || buttonType == BS_AUTO3STATE)
                room -= ::GetSystemMetrics(SM_CXMENUCHECK) + ::MulDiv(4, dpi, 96);
            else
                continue;
        } else {
            continue;
        }
        RECT needed{0, 0, room, 0};
        ::DrawTextW(dc, item.text.c_str(), static_cast<int>(item.text.size()), &needed, format | DT_CALCRECT);
        if (needed.right > room) fits = false;
    }
    ::SelectObject(dc, previous);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
    return fits;
}

}  // namespace

SIZE dialogBaseUnits(HDC dc) {
    constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    ::GetTextExtentPoint32W(dc, kLetters, 52, &letters);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

bool fontHasGlyphs(HFONT font, const std::wstring& text) {
    HDC dc = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    const bool measured = ::GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                                             GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR;
    ::SelectObject(dc, previous);
    ::ReleaseDC(nullptr, dc);
    if (!measured) return false;
    for (const WORD glyph : glyphs)
        if (glyph == 0xFFFF) return false;
    return true;
}

std::wstring faceForDialog(const DialogTemplate& dialog, const std::wstring& earlier) {
    const std::wstring texts = dialog.texts();
    const std::wstring face = dialog.face();
    auto suits = [&](const std::wstring& name) { return showsWith(name, texts) && fitsTheTemplate(name, dialog); };
    if (texts.empty()) return face;
    if (!earlier.empty() && suits(earlier)) return earlier;
    if (suits(face)) return face;
    std::vector<std::wstring> candidates{ScreenFont(face, dialog.charset()).face()};
    for (const wchar_t* asked : kUsualJapaneseFaces) candidates.push_back(ScreenFont(asked, dialog.charset()).face());
    // The mapper's answers may all be a fixed-pitch face, where the template's
    // layout was made for a proportional one: any proportional face of the
    // character set comes before them.
    std::vector<std::wstring> installed = facesOf(dialog.charset());
    std::vector<std::wstring> ordered;
    for (const std::vector<std::wstring>* list : {&candidates, &installed})
        for (const std::wstring& name : *list)
            if (isProportional(name)) ordered.push_back(name);
    ordered.insert(ordered.end(), candidates.begin(), candidates.end());
    std::stable_partition(ordered.begin(), ordered.end(), isMadeForJapanese);
    for (const std::wstring& name : ordered)
        if (!name.empty() && suits(name)) return name;
    // Where no face shows every text whole, glyphs at least.
    if (showsWith(face, texts)) return face;
    for (const std::wstring& name : ordered)
        if (!name.empty() && showsWith(name, texts)) return name;
    return face;
}
