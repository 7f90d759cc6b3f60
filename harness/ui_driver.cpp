/*
 * Drives another process's dialog through window messages. The constructor starts the program and
 * polls until its captioned dialog is visible; the other methods then reach controls by identifier
 * through that window, and the destructor ends the process if it still runs. Requests that need an
 * answer go through send, which throws instead of waiting for ever. Keys, system commands and
 * clicks that open modal boxes are posted, so their effect comes later and the caller has to wait
 * for it, for instance with waitForOtherDialog or settle.
 */
#include "harness/ui_driver.h"

#include <stdexcept>

#include "ui/resource.h"

namespace {

std::wstring className(HWND window) {
    wchar_t name[64];
    const int length = ::GetClassNameW(window, name, 64);
    return std::wstring(name, length);
}

// Tests the condition before the first sleep, so one that already holds costs no delay.
template <class Found>
bool waitFor(DWORD timeoutMs, Found found) {
    const DWORD start = ::GetTickCount();
    while (!found()) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        if (::GetTickCount() - start > timeoutMs) return false;
        ::Sleep(20);
    }
    return true;
}

// A program that takes this long to answer is hung.
constexpr UINT kAnswerTimeoutMs = 10000;

}  // namespace

LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // The call's return value tells only whether an answer came; the answer itself goes to
    // `result`, so an answer of 0 is not taken for a failure.
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kAnswerTimeoutMs, &result))
        throw std::runtime_error(::IsWindow(window) ? "the program did not answer in time" : "the window is gone");
    return static_cast<LRESULT>(result);
}

std::wstring programPath(const wchar_t* program) {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // Erasing from one past the last separator keeps the separator: C:\t\a.exe leaves C:\t\.
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + program;
}

std::string toUtf8(const std::wstring& text) {
    // The conversion treats a length of 0 as an error, so empty text is answered here.
    if (text.empty()) return {};
    // The first call only measures. With the length given explicitly no terminator is counted, so
    // the string gets its exact size.
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(length, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

KetrimProcess::KetrimProcess(const wchar_t* program, const wchar_t* caption, const wchar_t* arguments)
    : m_caption(caption) {
    std::wstring path = programPath(program);
    // The path is quoted because it may hold spaces. CreateProcessW may write to the command line,
    // so it needs a buffer of its own.
    std::wstring commandLine = L"\"" + path + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process))
        throw std::runtime_error("the program did not start");
    // m_window is still null here, so findDialog goes by the caption alone. A constructor that
    // throws gets no destructor call, which is why the failure branch ends the process and closes
    // both handles itself.
    if (!waitFor(20000, [&] { return (m_window = findDialog(true)) != nullptr && ::IsWindowVisible(m_window); })) {
        ::TerminateProcess(m_process.hProcess, 1);
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
        throw std::runtime_error("the main window did not appear");
    }
    ::WaitForInputIdle(m_process.hProcess, 5000);
}

KetrimProcess::~KetrimProcess() {
    if (isRunning()) {
        ::TerminateProcess(m_process.hProcess, 1);
        ::WaitForSingleObject(m_process.hProcess, 5000);
    }
    ::CloseHandle(m_process.hThread);
    ::CloseHandle(m_process.hProcess);
}

namespace {

struct DialogSearch {
    DWORD processId;
    const wchar_t* caption;
    HWND mainWindow;  // once known
    bool wantMain;
    HWND found;
};

// Returning TRUE moves on to the next top-level window; FALSE ends the search at the first match.
// #32770 is the system's window class for dialogs.
BOOL CALLBACK matchDialog(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<DialogSearch*>(param);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId != search.processId || className(window) != L"#32770" || !::IsWindowVisible(window)) return TRUE;
    wchar_t caption[64];
    // Once the main window is known its handle must match too, so a message box with the same
    // caption counts as another dialog.
    const bool isMain = ::GetWindowTextW(window, caption, 64) > 0 && std::wstring(caption) == search.caption &&
                        (search.mainWindow == nullptr || window == search.mainWindow);
    if (isMain != search.wantMain) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

HWND KetrimProcess::findDialog(bool mainWindow) const {
    DialogSearch search{m_process.dwProcessId, m_caption, m_window, mainWindow, nullptr};
    ::EnumWindows(matchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND KetrimProcess::control(int id) const { return ::GetDlgItem(m_window, id); }

void KetrimProcess::pickCombo(int id, int row) {
    // CB_SETCURSEL does not notify the parent, so the notification a user's pick would cause is
    // sent separately, after the selection its handler may read.
    send(control(id), CB_SETCURSEL, row, 0);
    send(m_window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control(id)));
}

void KetrimProcess::pickList(int id, int row) {
    send(control(id), LB_SETCURSEL, row, 0);
    send(m_window, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(control(id)));
}

void KetrimProcess::click(int id) { send(control(id), BM_CLICK, 0, 0); }

// A sent click would return only after the modal box had closed, and send would throw after ten
// seconds.
void KetrimProcess::clickWithoutWaiting(int id) { ::PostMessageW(control(id), BM_CLICK, 0, 0); }

void KetrimProcess::pressKey(WORD key) {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    ::GetGUIThreadInfo(m_process.dwThreadId, &thread);
    // Without a focused control the key goes to the main window.
    HWND target = thread.hwndFocus != nullptr ? thread.hwndFocus : m_window;
    // The scan code belongs in bits 16 to 23 and the repeat count of 1 in the low word: 0x1C gives
    // 0x1C0001. The key-up message also sets bits 30 and 31, for a key that was down and is being
    // released.
    const LPARAM scan = static_cast<LPARAM>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    ::PostMessageW(target, WM_KEYDOWN, key, scan | 1);
    ::PostMessageW(target, WM_KEYUP, key, scan | 1 | (1u << 30) | (1u << 31));
}

void KetrimProcess::systemCommand(WPARAM command, LPARAM param) { ::PostMessageW(m_window, WM_SYSCOMMAND, command, param); }

std::vector<std::string> KetrimProcess::rows(int id) const {
    HWND list = control(id);
    // Combo boxes and list boxes use different messages for the same questions, so the class name
    // decides which set is sent.
    const bool combo = className(list) == L"ComboBox";
    const int count = static_cast<int>(send(list, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    std::vector<std::string> rows;
    for (int row = 0; row < count; ++row) {
        const int length = static_cast<int>(send(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, row, 0));
        // The control also writes a terminator, hence the extra character, which the resize drops
        // again.
        std::wstring text(length + 1, L'\0');
        send(list, combo ? CB_GETLBTEXT : LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        rows.push_back(toUtf8(text));
    }
    return rows;
}

int KetrimProcess::selectedRow(int id) const {
    HWND list = control(id);
    // Both messages answer -1 when no row is selected.
    return static_cast<int>(send(list, className(list) == L"ComboBox" ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
}

std::string KetrimProcess::text(HWND window) const {
    const int length = static_cast<int>(send(window, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    send(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return toUtf8(text);
}

HWND KetrimProcess::openAboutBox() {
    systemCommand(IDM_ABOUTBOX);
    HWND about = waitForOtherDialog();
    if (about != nullptr) settle();
    return about;
}

HWND KetrimProcess::waitForOtherDialog(DWORD timeoutMs) const {
    HWND dialog = nullptr;
    // The result of waitFor is not needed: after a timeout the last search has left `dialog` null.
    waitFor(timeoutMs, [&] { return (dialog = findDialog(false)) != nullptr; });
    return dialog;
}

std::vector<std::string> KetrimProcess::childTexts(HWND dialog) const {
    std::vector<std::string> texts;
    // Visits direct children only, from the first through each next sibling.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // An icon's text is its resource number, not something a user reads.
        const bool icon = className(child) == L"Static" && (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (const std::string childText = text(child); !icon && !childText.empty()) texts.push_back(childText);
    }
    return texts;
}

bool KetrimProcess::waitForExit(DWORD timeoutMs) const {
    return ::WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

void KetrimProcess::settle() const {
    // Posted messages may still be queued behind a sent one: give them time,
    // then wait until the program waits for input again.
    ::Sleep(100);
    ::WaitForInputIdle(m_process.hProcess, 5000);
    // WM_NULL does nothing, but it is answered only once the window's thread handles messages
    // again. The result is ignored, so a window that has gone does not make this throw, as send
    // would.
    DWORD_PTR ignored;
    ::SendMessageTimeoutW(m_window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
}
