#include "names/utf8.h"

namespace {

// Spaces, typed around a name or for its middle dot, and the line ends a
// pasted line brings; compatibilityFolded has made the full-width space a
// plain one.
bool isSpace(char32_t point) { return point == U' ' || point == U'\t' || point == U'\r' || point == U'\n'; }

// "(85)" at the end, as answers show the counted level beside a label whose
// own differs: pasted back, it names the label.
void withoutCountedLevel(std::u32string& form) {
    if (!form.ends_with(U')')) return;
    const std::size_t open = form.rfind(U'(');
    if (open == std::u32string::npos || open + 2 >= form.size()) return;
    for (std::size_t at = open + 1; at + 1 < form.size(); ++at)
        if (form[at] < U'0' || form[at] > U'9') return;
    form.resize(open);
}

// The spacing sound marks ゛ and ゜, typed after a kana as on old keyboards,
// as the combining ones, so that ウ゛ composes to ヴ.
std::string withCombiningSoundMarks(std::string_view utf8) {
    std::string text(utf8);
    for (std::size_t at = 0; (at = text.find("\xE3\x82", at)) != std::string::npos; at += 3)
        if (at + 2 < text.size() && (text[at + 2] == '\x9B' || text[at + 2] == '\x9C')) text[at + 2] = static_cast<char>(text[at + 2] - 2);
    return text;
}

}  // namespace

std::u32string matchingForm(std::string_view utf8) {
    std::u32string folded = compatibilityFolded(withCombiningSoundMarks(utf8));
    std::u32string form;
    for (char32_t point : folded) {
        // Names are typed with and without their middle dots.
        if (point == U'・' || isSpace(point)) continue;
        // ぁ..ゖ and the iteration marks ゝゞ sit 0x60 below their katakana.
        if ((point >= U'ぁ' && point <= U'ゖ') || point == U'ゝ' || point == U'ゞ') point += 0x60;
        form += point;
    }
    withoutCountedLevel(form);
    return form;
}
