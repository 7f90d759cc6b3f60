#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "classlib/wnd.h"

// The width a list row takes in the list's font, as the sum of its parts':
// the labels and the separators between them, each measured once per font.
// GDI adds advance widths without kerning, so the sum is the row's width.
class RowWidths {
public:
    explicit RowWidths(CWnd& list) : m_list(list) {}

    // Before a fill: another font (another scaling) makes every width
    // measured so far stale.
    void takeListFont();
    int widthOf(std::string_view row);

private:
    int partWidth(std::string_view part);

    // Looked up by the row's own parts, without making strings of them.
    struct PartHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view part) const { return std::hash<std::string_view>{}(part); }
    };

    CWnd& m_list;
    HFONT m_font = nullptr;
    std::unordered_map<std::string, int, PartHash, std::equal_to<>> m_widths;
};
