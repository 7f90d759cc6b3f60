#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Operates a running ketrim.exe from outside, the way a user does: controls
// by identifier, picks as a selection plus the notification the control
// sends, clicks, keys; reads back lists, boxes and message boxes.
class KetrimProcess {
public:
    // Starts the program (beside this one) with `arguments` and waits for its main window.
    explicit KetrimProcess(const wchar_t* program = L"ketrim.exe", const wchar_t* caption = L"KETRIM",
                           const wchar_t* arguments = L"");
    ~KetrimProcess();
    KetrimProcess(const KetrimProcess&) = delete;
    KetrimProcess& operator=(const KetrimProcess&) = delete;

    HWND window() const { return m_window; }
    HANDLE process() const { return m_process.hProcess; }
    HWND control(int id) const;

    void pickCombo(int id, int row);
    void pickList(int id, int row);
    // Returns once the click has been handled.
    void click(int id);
    // Returns at once, for a click that opens a modal box.
    void clickWithoutWaiting(int id);
    // A key pressed on the control that has the focus.
    void pressKey(WORD key);
    void systemCommand(WPARAM command, LPARAM param = 0);

    std::vector<std::string> rows(int id) const;  // of a list box or combo box
    int selectedRow(int id) const;
    std::string text(HWND window) const;
    std::string text(int id) const { return text(control(id)); }

    // Chooses the system menu's about item; the about box once it shows, or null.
    HWND openAboutBox();
    // A top-level dialog of the program other than the main window, or null
    // once the timeout has passed.
    HWND waitForOtherDialog(DWORD timeoutMs = 5000) const;
    // The texts of a dialog's static controls and buttons, in child order.
    std::vector<std::string> childTexts(HWND dialog) const;
    bool waitForExit(DWORD timeoutMs = 5000) const;
    bool isRunning() const { return ::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT; }
    // Lets the program handle everything sent or posted so far.
    void settle() const;

private:
    HWND findDialog(bool mainWindow) const;

    const wchar_t* m_caption;
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};

// SendMessage that throws when the window is gone or does not answer in time.
LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// A program that lies beside the test program.
std::wstring programPath(const wchar_t* program = L"ketrim.exe");
std::string toUtf8(const std::wstring& text);
