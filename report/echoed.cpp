#include "report/echoed.h"

#include <cstdio>

#include "names/utf8.h"

namespace {

constexpr std::size_t kMostShown = 64;

// Controls, and the characters that reorder text or show nothing: bidi
// marks, embeddings, overrides and isolates, zero-width characters, line and
// paragraph separators, the byte order mark, tag characters; and those
// that draw nothing or change the one before: the soft hyphen, the
// grapheme joiner, Hangul fillers, variation selectors.
bool isControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x00AD || point == 0x034F || point == 0x115F ||
           point == 0x1160 || (point >= 0x17B4 && point <= 0x17B5) || point == 0x3164 || point == 0xFFA0 ||
           (point >= 0xFE00 && point <= 0xFE0F) || (point >= 0xE0100 && point <= 0xE01EF) || point == 0x061C || point == 0x180E ||
           (point >= 0x200B && point <= 0x200F) || (point >= 0x2028 && point <= 0x202E) || (point >= 0x2060 && point <= 0x2069) ||
           point == 0xFEFF || (point >= 0xE0000 && point <= 0xE007F);
}

std::string escaped(char32_t point) {
    char text[12];
    std::snprintf(text, sizeof text, point < 0x100 ? "\\x%02x" : point < 0x10000 ? "\\u%04x" : "\\U%08x", static_cast<unsigned>(point));
    return text;
}

}  // namespace

std::string echoed(std::string_view typed, const Words& words) {
    const bool japanese = words.language() == Language::Japanese;
    const bool isolated = words.echoes() == Echoes::QuotedAndIsolated;
    const std::string open = std::string(japanese ? "「" : "'") + (isolated ? "\u2068" : "");
    const std::string close = std::string(isolated ? "\u2069" : "") + (japanese ? "」" : "'");
    std::string shown = open;
    if (!isUtf8(typed)) {
        // Bytes that are no text are shown as bytes.
        for (std::size_t at = 0; at < typed.size() && at < kMostShown; ++at) {
            const auto byte = static_cast<unsigned char>(typed[at]);
            shown += byte < 0x20 || byte >= 0x7F ? escaped(byte) : std::string(1, typed[at]);
        }
        return shown + (typed.size() > kMostShown ? "…" : "") + close;
    }
    const std::u32string points = codePointsOf(typed);
    for (std::size_t at = 0; at < points.size() && at < kMostShown; ++at)
        shown += isControl(points[at]) ? escaped(points[at]) : utf8Of(std::u32string_view(&points[at], 1));
    return shown + (points.size() > kMostShown ? "…" : "") + close;
}
