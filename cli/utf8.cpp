/*
 * Turns UTF-8 into code points and back, folds code points for comparing names, and measures text
 * in terminal columns. Decoding is strict: one malformed sequence refuses the whole text, so
 * callers get either every code point or none. The width is counted on decoded text and has its
 * own answer for bytes that do not decode.
 */
#include "cli/utf8.h"

#include <cstdint>

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string decoded;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        int length;
        char32_t point;
        // The smallest code point that needs this many bytes.
        char32_t least;
        if (lead < 0x80) {
            length = 1, point = lead, least = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07, least = 0x10000;
        } else {
            // A continuation byte (80..BF) or F8..FF cannot start a character.
            return std::nullopt;
        }
        // A character cut off at the end stops here, before the loop reads past the text.
        if (text.size() - at < static_cast<std::size_t>(length)) return std::nullopt;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(text[at + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            // Each further byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042, which is あ.
            point = point << 6 | (next & 0x3F);
        }
        // Overlong forms fail the first test: C0 80 decodes to 0, below the 0x80 that two bytes
        // start at.
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
        decoded += point;
        at += length;
    }
    return decoded;
}

// Takes the points as valid and checks none; a surrogate would come out as bytes that decodeUtf8
// refuses.
std::string encodeUtf8(std::u32string_view text) {
    std::string encoded;
    for (const char32_t point : text) {
        if (point < 0x80) {
            encoded += static_cast<char>(point);
        } else if (point < 0x800) {
            encoded += static_cast<char>(0xC0 | point >> 6);
            encoded += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            encoded += static_cast<char>(0xE0 | point >> 12);
            encoded += static_cast<char>(0x80 | (point >> 6 & 0x3F));
            encoded += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            encoded += static_cast<char>(0xF0 | point >> 18);
            encoded += static_cast<char>(0x80 | (point >> 12 & 0x3F));
            encoded += static_cast<char>(0x80 | (point >> 6 & 0x3F));
            encoded += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    return encoded;
}

// Each point is replaced by exactly one, so a position in the folded text is the same position in
// the original.
std::u32string foldForMatching(std::u32string_view text) {
    std::u32string folded(text);
    for (char32_t& point : folded) {
        // ぁ..ゖ and the iteration marks ゝゞ sit 0x60 below their katakana.
        if ((point >= U'ぁ' && point <= U'ゖ') || point == U'ゝ' || point == U'ゞ') point += 0x60;
        else if (point >= U'a' && point <= U'z') point -= 'a' - 'A';
    }
    return folded;
}

namespace {

// East Asian Wide and Fullwidth ranges that the roster's texts and typed
// Japanese can reach; half-width katakana stay narrow.
bool isWide(char32_t point) {
    return (point >= 0x1100 && point <= 0x115F) || (point >= 0x2E80 && point <= 0x303E) ||
           (point >= 0x3041 && point <= 0x33FF) || (point >= 0x3400 && point <= 0x4DBF) ||
           (point >= 0x4E00 && point <= 0x9FFF) || (point >= 0xA000 && point <= 0xA4CF) ||
           (point >= 0xAC00 && point <= 0xD7A3) || (point >= 0xF900 && point <= 0xFAFF) ||
           (point >= 0xFE30 && point <= 0xFE4F) || (point >= 0xFF00 && point <= 0xFF60) ||
           (point >= 0xFFE0 && point <= 0xFFE6) || (point >= 0x20000 && point <= 0x3FFFD);
}

}  // namespace

// "LV58トール" is 13 bytes but 10 columns: four narrow characters and three wide ones.
int displayWidth(std::string_view utf8) {
    const std::optional<std::u32string> points = decodeUtf8(utf8);
    // Malformed text counts one column a byte.
    if (!points) return static_cast<int>(utf8.size());
    int width = 0;
    for (const char32_t point : *points) width += isWide(point) ? 2 : 1;
    return width;
}
