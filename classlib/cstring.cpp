#include "classlib/cstring.h"

#include "classlib/win_app.h"

CString::CString(std::string_view utf8) {
    if (utf8.empty()) return;
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    m_text.resize(length);
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), m_text.data(), length);
}

BOOL CString::LoadString(UINT id) {
    // With a zero buffer size the function lends a pointer to the resource itself.
    const wchar_t* resource = nullptr;
    const int length = ::LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&resource), 0);
    m_text.assign(resource != nullptr ? resource : L"", length);
    return length > 0;
}
