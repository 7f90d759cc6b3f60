/*
 * Parses a copied dialog template once, on construction, into offsets, texts and controls, and
 * rebuilds its bytes when the face is changed. One position runs through the header and then the
 * controls, each field's end giving the next field's start, so the reads must keep the format's
 * order. A template turned down at the start leaves the offsets zero, which makes hasFont() false
 * and setFace() a no-op.
 */
#include "classlib/dialog_template.h"

#include <cstring>

namespace {

constexpr std::size_t kHeaderBytes = 26;      // DLGTEMPLATEEX up to its menu
constexpr std::size_t kItemHeaderBytes = 24;  // DLGITEMTEMPLATEEX up to its class
constexpr std::size_t alignedToDword(std::size_t at) { return (at + 3) & ~static_cast<std::size_t>(3); }

}  // namespace

DialogTemplate::DialogTemplate(const void* resource, std::size_t size)
    : m_bytes(static_cast<const BYTE*>(resource), static_cast<const BYTE*>(resource) + size) {
    // The size is tested first, since word() checks no bounds; the words 1 and 0xFFFF mark the
    // extended format.
    if (size < kHeaderBytes || word(0) != 1 || word(2) != 0xFFFF) return;
    DWORD style;
    std::memcpy(&style, &m_bytes[12], sizeof style);
    const WORD items = word(16);
    std::size_t at = skipNameOrOrdinal(kHeaderBytes, false);  // menu
    at = skipNameOrOrdinal(at, false);                         // window class
    at = skipNameOrOrdinal(at, true);                          // caption
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        // pointSize(), weight(), italic() and charset() count back from this offset, so they need
        // hasFont().
        m_faceAt = at + 6;  // point size, weight, italic, character set
        at = skipNameOrOrdinal(m_faceAt, false);
        m_faceEnd = at;
    }
    m_itemsAt = alignedToDword(at);
    at = m_itemsAt;
    for (WORD item = 0; item < items && at + kItemHeaderBytes <= m_bytes.size(); ++item) {
        // Help id, extended style, style, x, y, cx, cy, id, then the class.
        DialogItem control{};
        std::memcpy(&control.style, &m_bytes[at + 8], sizeof control.style);
        control.x = signedWord(at + 12);
        control.y = signedWord(at + 14);
        control.cx = signedWord(at + 16);
        control.cy = signedWord(at + 18);
        at += kItemHeaderBytes;
        control.windowClass = classAt(at);
        at = skipNameOrOrdinal(at, false);
        // The skip appends to m_texts, so what lies past this mark is the control's own text,
        // empty for an ordinal.
        const std::size_t textsBefore = m_texts.size();
        at = skipNameOrOrdinal(at, true);
        control.text = m_texts.substr(textsBefore);
        m_items.push_back(std::move(control));
        if (at + 2 > m_bytes.size()) break;
        // With the count word at 70 and 5 bytes of data, 77 rounds up to 80 for the next control.
        at = alignedToDword(at + 2 + word(at));                // creation data
    }
}

std::size_t DialogTemplate::skipNameOrOrdinal(std::size_t at, bool isText) {
    if (at + 2 > m_bytes.size()) return m_bytes.size();
    if (word(at) == 0xFFFF) return at + 4;
    for (; at + 2 <= m_bytes.size(); at += 2) {
        const wchar_t unit = static_cast<wchar_t>(word(at));
        if (unit == L'\0') return at + 2;
        if (isText) m_texts += unit;
    }
    return m_bytes.size();
}

std::wstring DialogTemplate::classAt(std::size_t at) const {
    constexpr const wchar_t* kPredefined[] = {L"Button", L"Edit", L"Static", L"ListBox", L"ScrollBar", L"ComboBox"};
    if (at + 4 <= m_bytes.size() && word(at) == 0xFFFF) {
        const WORD atom = word(at + 2);
        // Atom 0x0082 gives index 2, Static; an atom outside the range gives an empty name.
        return atom >= 0x0080 && atom <= 0x0085 ? kPredefined[atom - 0x0080] : L"";
    }
    std::wstring name;
    for (; at + 2 <= m_bytes.size() && word(at) != 0; at += 2) name += static_cast<wchar_t>(word(at));
    return name;
}

std::wstring DialogTemplate::face() const {
    std::wstring name;
    for (std::size_t at = m_faceAt; at + 2 < m_faceEnd; at += 2) name += static_cast<wchar_t>(word(at));
    return name;
}

void DialogTemplate::setFace(const std::wstring& face) {
    if (!hasFont()) return;
    std::vector<BYTE> named(m_bytes.begin(), m_bytes.begin() + m_faceAt);
    for (const wchar_t unit : face + L'\0') {
        named.push_back(static_cast<BYTE>(unit & 0xFF));
        named.push_back(static_cast<BYTE>(unit >> 8));
    }
    // Taken before the padding, as face() relies on the NUL being the last unit. A nine-letter
    // face at 38 ends at 58, and the controls start at 60.
    const std::size_t faceEnd = named.size();
    // The controls keep their DWORD alignment relative to the template's start.
    named.resize(alignedToDword(faceEnd), 0);
    const std::size_t itemsAt = named.size();
    named.insert(named.end(), m_bytes.begin() + m_itemsAt, m_bytes.end());
    m_bytes = std::move(named);
    m_faceEnd = faceEnd;
    m_itemsAt = itemsAt;
}
