/*
 * Decodes, repairs, encodes, folds and measures UTF-8 natively through utf8proc. Reading goes
 * through utf8proc_iterate, which yields one code point and its byte length at a time, or a
 * negative length at an ill-formed byte. Lengths are passed explicitly throughout, so a NUL byte
 * is an ordinary character. The functions share no state and can be called in any order.
 */
#include "names/utf8.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace {

// Each code point of well-formed text in turn; false at the first ill-formed byte.
template <class Visit>
bool forEachCodePoint(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    for (utf8proc_ssize_t at = 0, size = static_cast<utf8proc_ssize_t>(text.size()); at < size;) {
        utf8proc_int32_t point = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &point);
        // Without this return a length of zero or less would keep the loop from moving forward.
        // Points before the bad byte have already been visited by then.
        if (length <= 0 || point < 0) return false;
        visit(static_cast<char32_t>(point));
        at += length;
    }
    return true;
}

}  // namespace

bool isUtf8(std::string_view text) {
    return forEachCodePoint(text, [](char32_t) {});
}

std::string wellFormedUtf8(std::string_view text) {
    std::string whole;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    for (utf8proc_ssize_t at = 0, size = static_cast<utf8proc_ssize_t>(text.size()); at < size;) {
        utf8proc_int32_t point = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &point);
        if (length > 0 && point >= 0) {
            whole.append(text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(length)));
            at += length;
        } else {
            whole += "\uFFFD";
            // Steps a single byte, so decoding resumes at the very next one: E3 81 cut off at the
            // end of the text becomes two U+FFFD.
            ++at;
        }
    }
    return whole;
}

std::u32string codePointsOf(std::string_view utf8) {
    std::u32string points;
    // The result is ignored: ill-formed text yields the points before its first bad byte.
    forEachCodePoint(utf8, [&](char32_t point) { points += point; });
    return points;
}

std::string utf8Of(std::u32string_view points) {
    std::string text;
    for (const char32_t point : points) {
        utf8proc_uint8_t bytes[4];
        // Writes at most four bytes, and returns 0 for a value above U+10FFFF, which then adds
        // nothing.
        const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(point), bytes);
        text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    }
    return text;
}

std::u32string compatibilityFolded(std::string_view utf8) {
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()), static_cast<utf8proc_ssize_t>(utf8.size()), &mapped,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD));
    // Ill-formed text ends here as an empty result, and nothing was allocated that needs freeing.
    if (length < 0) return {};
    // utf8proc allocates the mapped text with malloc, so it has to be released with free, not
    // delete.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    return codePointsOf(std::string_view(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length)));
}

int displayWidth(std::string_view utf8) {
    int width = 0;
    // The width summed so far is dropped when the text turns out ill-formed, and its byte count
    // stands in.
    if (!forEachCodePoint(utf8, [&](char32_t point) { width += utf8proc_charwidth(static_cast<utf8proc_int32_t>(point)); }))
        return static_cast<int>(utf8.size());
    return width;
}
