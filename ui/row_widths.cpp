/*
 * Sums cached part widths for a row; takeListFont must run before widthOf, as it supplies the font
 * used for measuring.
 */
#include "ui/row_widths.h"

#include "analysis/fusion_view.h"
#include "classlib/cstring.h"
#include "classlib/device_context.h"

void RowWidths::takeListFont() {
    if (const HFONT font = m_list.GetFont(); font != m_font) {
        m_widths.clear();
        m_font = font;
    }
}

// "A", separator, "B" adds three widths; the last part, or a row without separators, is added
// after the loop.
int RowWidths::widthOf(std::string_view row) {
    int width = 0;
    for (std::size_t at; (at = row.find(kRowSeparator)) != std::string_view::npos; row.remove_prefix(at + kRowSeparator.size()))
        width += partWidth(row.substr(0, at)) + partWidth(kRowSeparator);
    return width + partWidth(row);
}

int RowWidths::partWidth(std::string_view part) {
    const auto known = m_widths.find(part);
    // Only a part's first use in a font reaches GDI.
    if (known != m_widths.end()) return known->second;
    CClientDC dc(&m_list);
    const HGDIOBJ previousFont = dc.SelectObject(m_font);
    const CString text(part);
    const int width = static_cast<int>(dc.GetTextExtent(text, text.GetLength()).cx);
    dc.SelectObject(previousFont);
    m_widths.emplace(part, width);
    return width;
}
