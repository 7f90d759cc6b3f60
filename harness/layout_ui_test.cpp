/*
 * Compares a running program's two dialogs, and the resources in its executable, with values
 * written out here. The Layout tests walk a dialog's child windows in step with a table, after
 * working out from the client size how many pixels a dialog unit takes. The Resources tests map
 * the executable as data and read icon, font and manifest bytes at fixed offsets or by text
 * search. The version test goes through the version API on the file's path instead. Reordering
 * controls, resizing a dialog or rewording a label needs the matching change in the tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/ui_driver.h"
#include "ketrim_version.h"
#include "ui/resource.h"

namespace {

// One expected control. Rows are matched to child windows by position, not by id, so their order
// is part of what is checked.
struct ControlLayout {
    int id;
    const wchar_t* className;
    // UTF-8, compared with the control's text except for combo boxes and icons, where it only
    // labels the failure trace.
    const char* text;
    // The right and bottom members hold a size here, so RECT functions that expect corners would
    // misread them.
    RECT units;  // left, top, width, height in dialog units
    // Three kinds of bit are read specially: scroll bars are not compared, a border may also be a
    // client edge, and a missing WS_DISABLED demands an enabled control.
    DWORD style;  // bits that must be set
};

// The main window's template, in tab order.
const ControlLayout kMainWindow[] = {
    {IDC_TARGET_RACE, L"ComboBox", "魔神", {10, 15, 50, 85}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {IDC_TARGET_DEMON, L"ComboBox", "LV84ヴィシュヌ", {70, 15, 115, 85}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {IDC_ANALYSE_TWO, L"Button", "2身解析", {10, 45, 100, 20}, BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_ANALYSE_THREE, L"Button", "3身解析", {125, 45, 100, 20}, BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_EXIT, L"Button", "終了", {245, 45, 45, 20}, BS_PUSHBUTTON | WS_TABSTOP},
    {IDC_STATIC, L"Static", "種族組み合わせ一覧", {5, 90, 40, 25}, SS_LEFT | WS_GROUP},
    {IDC_STATIC, L"Static", "≧   素材悪魔レベル合計  ≧", {195, 90, 85, 15}, SS_CENTER | SS_CENTERIMAGE | WS_GROUP},
    {IDC_SUM_MAX, L"Edit", "", {175, 90, 15, 12}, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP},
    {IDC_SUM_MIN, L"Edit", "", {285, 90, 15, 12}, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP},
    {IDC_RACE_COMBOS, L"ListBox", "", {45, 80, 120, 45}, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {IDC_DEMON_COMBOS, L"ListBox", "", {45, 135, 255, 45},
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP},
    {IDC_STATIC, L"Static", "悪魔組み合わせ一覧", {5, 145, 35, 15}, SS_LEFT | WS_GROUP},
    {IDC_USE_HALL, L"Button", "業魔殿の悪魔を使用する", {205, 15, 100, 10}, BS_AUTOCHECKBOX | WS_DISABLED | WS_TABSTOP},
};

// The version line is a literal of its own, so a change of KETRIM_VERSION_TEXT does not carry over
// to it.
const ControlLayout kAboutBox[] = {
    {IDC_STATIC, L"Static", "", {11, 17, 20, 20}, SS_ICON},
    {IDC_STATIC, L"Static", "ketrim Version 2.1", {40, 10, 119, 8}, SS_LEFT | SS_NOPREFIX | WS_GROUP},
    {IDC_STATIC, L"Static", "悪魔合体の素材を探す計算機", {40, 25, 119, 8}, SS_LEFT | WS_GROUP},
    {IDOK, L"Button", "OK", {178, 7, 50, 14}, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
};

// Built from the returned length, so a failed call, which returns 0, gives an empty string that
// matches no expected class.
std::wstring classOf(HWND window) {
    wchar_t name[64];
    return std::wstring(name, ::GetClassNameW(window, name, 64));
}

// The dialog manager's base units: the ones that turn the template's size
// into the client area seen.
struct BaseUnits {
    // Zero means not found yet; baseUnitsOf leaves it so when no candidate fits.
    int x = 0;
    int y = 0;
    // MulDiv rounds to the nearest pixel: with x = 7, 10 units are 70 / 4 = 17.5 and become 18.
    // Plain integer division would give 17 and miss the real position.
    int toX(int units) const { return ::MulDiv(units, x, 4); }
    int toY(int units) const { return ::MulDiv(units, y, 8); }
};

// Works backwards from the client size: it tries base units from 1 to 63 and keeps the first that
// turns the template's size into the size seen. A client 638 pixels wide for 319 units gives x =
// 8, as 319 * 8 / 4 = 638.
BaseUnits baseUnitsOf(HWND dialog, SIZE units) {
    // A client rectangle starts at 0, 0, so right and bottom are its width and height.
    RECT client;
    ::GetClientRect(dialog, &client);
    BaseUnits base;
    for (int x = 1; x < 64 && base.x == 0; ++x)
        if (::MulDiv(units.cx, x, 4) == client.right) base.x = x;
    for (int y = 1; y < 64 && base.y == 0; ++y)
        if (::MulDiv(units.cy, y, 8) == client.bottom) base.y = y;
    return base;
}

// The dialog's size and its controls, in tab order, as its template gives them.
template <std::size_t Count>
void expectLayout(const KetrimProcess& program, HWND dialog, SIZE units, const ControlLayout (&controls)[Count]) {
    // Only the bits named in the mask are compared; other style bits may differ freely.
    const LONG style = ::GetWindowLongW(dialog, GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    const BaseUnits base = baseUnitsOf(dialog, units);
    // ASSERT returns from this function at once, which is why it has to be void. Without base
    // units the position checks below would compare with 0.
    ASSERT_NE(base.x, 0) << "client width is not " << units.cx << " dialog units";
    ASSERT_NE(base.y, 0) << "client height is not " << units.cy << " dialog units";

    // The first child in Z order is the first control the dialog manager created, so following the
    // siblings from here gives the template's order.
    HWND child = ::GetWindow(dialog, GW_CHILD);
    for (const ControlLayout& expected : controls) {
        SCOPED_TRACE(expected.text);
        // Stops when the dialog has fewer controls than the table, before the null handle is used.
        ASSERT_NE(child, nullptr);
        // An id of 65535 becomes -1 through the short, which is the value the Windows headers give
        // IDC_STATIC.
        EXPECT_EQ(static_cast<int>(static_cast<short>(::GetDlgCtrlID(child))), expected.id);
        EXPECT_EQ(classOf(child), expected.className);
        // Comparing with a wstring compares the characters; two plain pointers would compare
        // addresses.
        const bool combo = expected.className == std::wstring(L"ComboBox");
        const bool list = expected.className == std::wstring(L"ListBox");
        // An icon's text is its resource number, and it takes the icon's size.
        const bool icon = expected.className == std::wstring(L"Static") && (expected.style & SS_TYPEMASK) == SS_ICON;
        // A drop-down list's text is its selected row, which is state rather than layout.
        if (!combo && !icon) {
            EXPECT_EQ(program.text(child), expected.text);
        }
        // Scroll bars show only while needed, and a border may be drawn as a
        // client edge instead.
        const DWORD childStyle = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE));
        // Bits left out here are those that Windows may change on a live control; the rest must
        // all be present.
        const DWORD fixedStyle = expected.style & ~(WS_VSCROLL | WS_HSCROLL | WS_BORDER);
        EXPECT_EQ(childStyle & fixedStyle, fixedStyle);
        if (expected.style & WS_BORDER) {
            EXPECT_TRUE((childStyle & WS_BORDER) || (::GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
        }
        // The sort bit differs between the two classes, so it is chosen by class. For other
        // controls it is 0 and the check below passes by itself.
        const DWORD sorted = combo ? CBS_SORT : list ? LBS_SORT : 0;
        EXPECT_EQ(childStyle & sorted, 0u) << "rows stay in append order";
        // Works both ways: a control without WS_DISABLED in its row fails if it is found disabled.
        EXPECT_EQ(::IsWindowEnabled(child) != FALSE, (expected.style & WS_DISABLED) == 0);

        // Window rectangles come in screen coordinates while the table counts from the dialog's
        // client corner, so both corners are mapped.
        RECT rect;
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        // With a base x of 8, a left of 10 units must be at pixel 20.
        EXPECT_EQ(rect.left, base.toX(expected.units.left));
        EXPECT_EQ(rect.top, base.toY(expected.units.top));
        // A drop-down list's template height is that of its open list.
        if (!icon) {
            // Combo boxes are included: their width is fixed even though their height is not
            // compared.
            EXPECT_EQ(rect.right - rect.left, base.toX(expected.units.right));
        }
        // A label whose wrapped lines need more height grows into free room below.
        const bool wrappingLabel = expected.className == std::wstring(L"Static") && !icon && !(expected.style & SS_CENTERIMAGE);
        if (wrappingLabel) {
            // A lower limit only: with a base y of 16, 25 units ask for at least 50 pixels.
            EXPECT_GE(rect.bottom - rect.top, base.toY(expected.units.bottom));
        } else if (!combo && !icon) {
            EXPECT_EQ(rect.bottom - rect.top, base.toY(expected.units.bottom));
        }
        // Moves on once per table row, so the check after the loop sees null only if both ran out
        // together.
        child = ::GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "no control beyond the template's";
}

// googletest builds a new fixture for each test, so the two tests do not share a process.
class Layout : public ::testing::Test {
protected:
    KetrimProcess program;
};

TEST_F(Layout, MainWindowFollowsItsTemplate) {
    EXPECT_EQ(program.text(program.window()), "KETRIM");
    EXPECT_TRUE(::GetWindowLongW(program.window(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
    expectLayout(program, program.window(), {319, 195}, kMainWindow);
}

TEST_F(Layout, AboutBoxFollowsItsTemplate) {
    // Checked for null before its client size and children are read.
    HWND about = program.openAboutBox();
    ASSERT_NE(about, nullptr);
    expectLayout(program, about, {235, 55}, kAboutBox);
}

// The resources as the built executable holds them.
class Resources : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests can use
    // image without checking it.
    void SetUp() override { ASSERT_NE(image, nullptr); }
    void TearDown() override { ::FreeLibrary(image); }

    // Returns a pointer into the mapped executable, valid until TearDown frees it and not to be
    // freed by the caller. A missing resource gives null and leaves size untouched.
    const BYTE* resource(int id, int type, DWORD* size = nullptr) const {
        HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(type));
        if (found == nullptr) return nullptr;
        if (size != nullptr) *size = ::SizeofResource(image, found);
        return static_cast<const BYTE*>(::LockResource(::LoadResource(image, found)));
    }

    // Loading as a data file maps the executable for resource lookups without running any of its
    // code.
    HMODULE image = ::LoadLibraryExW(programPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
};

TEST_F(Resources, IconHoldsBothSizesInSixteenColours) {
    // GRPICONDIR: reserved, type, count, then 14-byte entries of width,
    // height, colour count, ...
    const BYTE* group = resource(IDR_MAINFRAME, 14);  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    // Two bytes, low one first; the shift binds tighter than the or.
    const int count = group[4] | group[5] << 8;
    std::vector<std::pair<int, int>> sizesAndColours;
    // Entry 1 starts at 6 + 14 = 20, so its width is byte 20 and its colour count byte 22.
    for (int entry = 0; entry < count; ++entry) sizesAndColours.emplace_back(group[6 + entry * 14], group[8 + entry * 14]);
    // The order counts too: the 32-pixel image has to come first.
    EXPECT_EQ(sizesAndColours, (std::vector<std::pair<int, int>>{{32, 16}, {16, 16}}));
}

// DLGTEMPLATEEX up to its font: the fixed header, then menu, class and
// caption, then point size, weight, italic, character set and face.
struct DialogFont {
    int pointSize;
    int weight;
    int italic;
    int charset;
    std::string face;
    // Lets EXPECT_EQ compare the five fields at once.
    bool operator==(const DialogFont&) const = default;
};

// Needs an extended template whose style asks for a font; otherwise other data would stand where
// the font is read. The fixed header takes 26 bytes, and the three fields after it vary in length,
// so they must be skipped in order.
DialogFont fontOf(const BYTE* dialog) {
    const auto* words = reinterpret_cast<const WORD*>(dialog + 26);
    auto skipStringOrOrdinal = [&] {
        // 0xFFFF announces an ordinal in the next word, two words in all. Otherwise it is a
        // string, and the loop stops just past its terminator; an empty string takes one word.
        if (*words == 0xFFFF) {
            words += 2;
        } else {
            while (*words++ != 0) {
            }
        }
    };
    skipStringOrOrdinal();  // menu
    skipStringOrOrdinal();  // class
    skipStringOrOrdinal();  // caption
    // Back to bytes, because italic and character set take one byte each. The face name therefore
    // starts at 2 + 2 + 1 + 1 = 6.
    const BYTE* font = reinterpret_cast<const BYTE*>(words);
    return {font[0] | font[1] << 8, font[2] | font[3] << 8, font[4], font[5],
            toUtf8(reinterpret_cast<const wchar_t*>(font + 6))};
}

TEST_F(Resources, DialogsAskForTheJapaneseCharacterSet) {
    const DialogFont expected{9, FW_NORMAL, FALSE, SHIFTJIS_CHARSET, "ＭＳ Ｐゴシック"};
    for (int id : {IDD_MAIN, IDD_ABOUTBOX}) {
        const BYTE* dialog = resource(id, 5);  // RT_DIALOG
        ASSERT_NE(dialog, nullptr) << id;
        EXPECT_EQ(fontOf(dialog), expected) << id;
    }
}

TEST_F(Resources, ManifestAsksForVisualStylesDpiAwarenessAndNoElevation) {
    DWORD size = 0;
    const BYTE* manifest = resource(1, 24, &size);  // CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST
    ASSERT_NE(manifest, nullptr);
    // Built with the resource's size, as the manifest's bytes need not end in a zero.
    const std::string text(reinterpret_cast<const char*>(manifest), size);
    // A plain text search, so spacing and attribute order in the manifest matter as well as the
    // values.
    for (const char* part : {"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"", "PerMonitorV2", "true/pm",
                             "level=\"asInvoker\"", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    const std::string version = "name=\"ketrim\" version=\"" + std::to_string(KETRIM_VERSION_MAJOR) + "." +
                                std::to_string(KETRIM_VERSION_MINOR) + ".0.0\"";
    EXPECT_NE(text.find(version), std::string::npos) << version;
}

TEST_F(Resources, VersionNamesTheProduct) {
    const std::wstring path = programPath();
    DWORD ignored = 0;
    // The size is 0 when the file has no version data, which leaves the vector empty for the
    // assertion below.
    std::vector<BYTE> info(::GetFileVersionInfoSizeW(path.c_str(), &ignored));
    ASSERT_FALSE(info.empty());
    ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
    // The text found points into info, so nothing is freed. A missing name gives an empty string
    // and fails its comparison.
    auto value = [&](const wchar_t* name) {
        wchar_t* text = nullptr;
        UINT length = 0;
        // Strings are looked up in this one language and character-set block; the same names under
        // another block would not be found.
        const std::wstring query = std::wstring(L"\\StringFileInfo\\041104B0\\") + name;
        return ::VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length) ? toUtf8(text) : "";
    };
    EXPECT_EQ(value(L"ProductName"), "ketrim");
    EXPECT_EQ(value(L"ProductVersion"), KETRIM_VERSION_TEXT);
    EXPECT_EQ(value(L"FileDescription"), "悪魔合体の素材を探す計算機");

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, so 2 and 1 give 0x00020001, major above minor.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(KETRIM_VERSION_MINOR, KETRIM_VERSION_MAJOR));
}

}  // namespace
