// The page's text functions, through the browser's own Unicode support.
#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "names/utf8.h"

namespace {

// clang-format off
EM_JS(int, isWellFormedUtf8, (const char* text, int length), {
    try {
        new TextDecoder("utf-8", {fatal: true}).decode(HEAPU8.subarray(text, text + length));
        return 1;
    } catch (error) {
        return 0;
    }
});

// Writes the text decoded with each ill-formed byte replaced, as UTF-8, into
// `whole` (room for `room`, with its end marker); returns the bytes needed.
EM_JS(int, wellFormedInto, (const char* text, int length, char* whole, int room), {
    const shown = new TextDecoder().decode(HEAPU8.subarray(text, text + length));
    return room > 0 ? stringToUTF8(shown, whole, room) : lengthBytesUTF8(shown);
});
// Writes the code points of the text, folded when asked, into `points`
// (room for `room`); returns how many there are.
EM_JS(int, codePointsInto, (const char* text, int length, int folded, std::uint32_t* points, int room), {
    // Every byte, NULs too: UTF8ToString would stop at the first.
    let shown = new TextDecoder().decode(HEAPU8.subarray(text, text + length));
    if (folded) shown = shown.normalize("NFKC").toLowerCase();
    let count = 0;
    for (const character of shown) {
        if (count < room) HEAPU32[(points >> 2) + count] = character.codePointAt(0);
        ++count;
    }
    return count;
});
// Writes the code points as UTF-8 into `text` (room for `room`, with its
// end marker); returns the bytes written.
EM_JS(int, utf8Into, (const std::uint32_t* points, int count, char* text, int room), {
    const shown = String.fromCodePoint(...HEAPU32.subarray(points >> 2, (points >> 2) + count));
    return stringToUTF8(shown, text, room);
});
// clang-format on

std::u32string pointsOf(std::string_view utf8, bool folded) {
    // NFKC can make one character several: ask again when there was no room.
    std::vector<std::uint32_t> points(utf8.size() + 1);
    int count = codePointsInto(utf8.data(), static_cast<int>(utf8.size()), folded, points.data(), static_cast<int>(points.size()));
    if (count > static_cast<int>(points.size())) {
        points.resize(static_cast<std::size_t>(count));
        count = codePointsInto(utf8.data(), static_cast<int>(utf8.size()), folded, points.data(), count);
    }
    return std::u32string(points.begin(), points.begin() + count);
}

}  // namespace

bool isUtf8(std::string_view text) { return isWellFormedUtf8(text.data(), static_cast<int>(text.size())) != 0; }

std::string wellFormedUtf8(std::string_view text) {
    std::string whole(static_cast<std::size_t>(wellFormedInto(text.data(), static_cast<int>(text.size()), nullptr, 0)) + 1, '\0');
    whole.resize(static_cast<std::size_t>(wellFormedInto(text.data(), static_cast<int>(text.size()), whole.data(), static_cast<int>(whole.size()))));
    return whole;
}

std::u32string codePointsOf(std::string_view utf8) { return pointsOf(utf8, false); }

std::u32string compatibilityFolded(std::string_view utf8) { return pointsOf(utf8, true); }

std::string utf8Of(std::u32string_view points) {
    std::string text(points.size() * 4 + 1, '\0');
    text.resize(static_cast<std::size_t>(
        utf8Into(reinterpret_cast<const std::uint32_t*>(points.data()), static_cast<int>(points.size()), text.data(), static_cast<int>(text.size()))));
    return text;
}
