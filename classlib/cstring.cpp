#include "classlib/cstring.h"

#include "classlib/win_app.h"

CString::CString(std::string_view utf8) {
    if (utf8.empty()) return;
    // UTF-16 never takes more units than UTF-8 takes bytes: one conversion, no measuring pass.
    m_text.resize(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), m_text.data(),
                                             static_cast<int>(m_text.size()));
    m_text.resize(length);
}

BOOL CString::LoadString(UINT id) {
    // With a zero buffer size the function lends a pointer to the resource itself.
    const wchar_t* resource = nullptr;
    const int length = ::LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&resource), 0);
    m_text.assign(resource != nullptr ? resource : L"", length);
    return length > 0;
}
