#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

// One control of a template: its place in dialog units, its style, its
// window class by name (a predefined class's atom named as the class is)
// and its text.
struct DialogItem {
    DWORD style;
    short x, y, cx, cy;
    std::wstring windowClass;
    std::wstring text;

    bool isOfClass(const wchar_t* name) const { return ::lstrcmpiW(windowClass.c_str(), name) == 0; }
};

// An extended dialog template (DLGTEMPLATEEX), copied from its resource so
// that its font can be changed before the dialog manager lays it out.
class DialogTemplate {
public:
    DialogTemplate(const void* resource, std::size_t size);

    // FALSE for a template without a font of its own, or of the old format.
    bool hasFont() const { return m_faceEnd > m_faceAt; }
    std::wstring face() const;
    WORD pointSize() const { return word(m_faceAt - 6); }
    WORD weight() const { return word(m_faceAt - 4); }
    BYTE italic() const { return m_bytes[m_faceAt - 2]; }
    BYTE charset() const { return m_bytes[m_faceAt - 1]; }
    // The caption and every control's text, one after the other.
    std::wstring texts() const { return m_texts; }
    // In template order, which is the order of the dialog's child windows.
    const std::vector<DialogItem>& items() const { return m_items; }

    void setFace(const std::wstring& face);

    LPCDLGTEMPLATEW data() const { return reinterpret_cast<LPCDLGTEMPLATEW>(m_bytes.data()); }

private:
    WORD word(std::size_t at) const { return static_cast<WORD>(m_bytes[at] | m_bytes[at + 1] << 8); }
    // Past a name-or-ordinal at `at`; a name is added to m_texts when asked.
    std::size_t skipNameOrOrdinal(std::size_t at, bool isText);
    std::wstring classAt(std::size_t at) const;
    short signedWord(std::size_t at) const { return static_cast<short>(word(at)); }

    std::vector<BYTE> m_bytes;
    std::size_t m_faceAt = 0;   // the typeface's first byte
    std::size_t m_faceEnd = 0;  // past its terminating NUL
    std::size_t m_itemsAt = 0;  // the first control, on a DWORD boundary
    std::wstring m_texts;
    std::vector<DialogItem> m_items;
};
