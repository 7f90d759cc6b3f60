#include <algorithm>

#include "names/utf8.h"

namespace {

// Spaces as typed around a name; compatibilityFolded has made the
// full-width space a plain one.
bool isSpace(char32_t point) { return point == U' ' || point == U'\t'; }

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
        if (point == U'・') continue;
        // ぁ..ゖ and the iteration marks ゝゞ sit 0x60 below their katakana.
        if ((point >= U'ぁ' && point <= U'ゖ') || point == U'ゝ' || point == U'ゞ') point += 0x60;
        form += point;
    }
    const auto first = std::find_if_not(form.begin(), form.end(), isSpace);
    const auto last = std::find_if_not(form.rbegin(), form.rend(), isSpace).base();
    return first < last ? std::u32string(first, last) : std::u32string();
}
