/*
 * Finds the face a control's text is drawn in by comparing pixels, without asking for the font. A
 * control is repainted and captured along with its text, text area and DrawText format; the same
 * text is then drawn in each installed Japanese face and scored by shared ink, and the highest
 * score wins. faceOfDialog first finds the control by its exact text.
 */
#include "harness/shown_face.h"

#include <algorithm>

#include "harness/dialog_text.h"

namespace {

int CALLBACK collectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
    auto& names = *reinterpret_cast<std::vector<std::wstring>*>(faces);
    const std::wstring name = font->lfFaceName;
    // One face can be reported several times, in different styles, so a name is kept only once.
    if (name[0] != L'@' && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return 1;
}

int screenDpi() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

std::vector<std::wstring> japaneseFaces() {
    std::vector<std::wstring> faces;
    LOGFONTW japanese{};
    // The face name stays empty, which asks for every face that has this character set.
    japanese.lfCharSet = SHIFTJIS_CHARSET;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExW(screen, &japanese, collectFace, reinterpret_cast<LPARAM>(&faces), 0);
    ::ReleaseDC(nullptr, screen);
    return faces;
}

ShownText shownTextOf(HWND control, int dpi) {
    wchar_t text[256] = {};
    ::GetWindowTextW(control, text, 256);
    RECT client;
    ::GetClientRect(control, &client);
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ShownText shown;
    shown.text = text;
    shown.picture = clientPicture(control);
    const int inset = textInset(control, dpi);
    shown.area = {inset, inset, shown.picture.width - inset, shown.picture.height - inset};
    shown.format = drawTextFormatOf(control);
    // Only text that may wrap needs the client's width; a single line passes 0 and is drawn as
    // wide as it needs.
    shown.width = shown.format & DT_SINGLELINE ? 0 : client.right;
    return shown;
}

double likenessIn(const ShownText& shown, HFONT font) {
    return inkLikeness(shown.picture, shown.area, drawnText(shown.text, font, shown.format, shown.width));
}

FaceMatch faceShownIn(HWND control) {
    const ShownText shown = shownTextOf(control, screenDpi());
    FaceMatch best;
    for (const std::wstring& face : japaneseFaces()) {
        const DialogFont font(face);
        const double likeness = likenessIn(shown, font.handle());
        // Strictly greater: a tie keeps the earlier face, and if nothing scores above 0 the face
        // stays empty.
        if (likeness > best.likeness) best = {face, likeness};
    }
    return best;
}

HWND controlShowing(HWND dialog, const std::wstring& text) {
    for (HWND child : textControlsOf(dialog)) {
        wchar_t shown[256] = {};
        ::GetWindowTextW(child, shown, 256);
        if (text == shown) return child;
    }
    return nullptr;
}

std::wstring faceOfDialog(HWND dialog, const std::wstring& caption) {
    HWND control = controlShowing(dialog, caption);
    return control != nullptr ? faceShownIn(control).face : std::wstring();
}
