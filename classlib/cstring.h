#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Text in UTF-16, the W functions' own encoding.
class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text) {}
    // The one place where the program's UTF-8 texts become UTF-16.
    explicit CString(std::string_view utf8);

    // The string resource `id` of the resource module; FALSE if there is none.
    BOOL LoadString(UINT id);

    BOOL IsEmpty() const { return m_text.empty(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    operator const wchar_t*() const { return m_text.c_str(); }

private:
    std::wstring m_text;
};
