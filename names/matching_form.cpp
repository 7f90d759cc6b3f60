#include <algorithm>

#include "names/utf8.h"

namespace {

// Spaces as typed around a name; compatibilityFolded has made the
// full-width space a plain one.
bool isSpace(char32_t point) { return point == U' ' || point == U'\t'; }

}  // namespace

std::u32string matchingForm(std::string_view utf8) {
    std::u32string form = compatibilityFolded(utf8);
    for (char32_t& point : form)
        // ぁ..ゖ and the iteration marks ゝゞ sit 0x60 below their katakana.
        if ((point >= U'ぁ' && point <= U'ゖ') || point == U'ゝ' || point == U'ゞ') point += 0x60;
    const auto first = std::find_if_not(form.begin(), form.end(), isSpace);
    const auto last = std::find_if_not(form.rbegin(), form.rend(), isSpace).base();
    return first < last ? std::u32string(first, last) : std::u32string();
}
