// The settings window of the real program, opened from its menu and driven from this process
// with the messages its controls send when the user works them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/handles_win32.h"
#include "draw/dib_surface_win32.h"

#include "draw/png_encoder_win32.h"
#include "program_process_win32.h"

namespace {

// Settings live under this key of HKEY_CURRENT_USER; SetUp and TearDown delete the whole tree so
// each test starts from the program's defaults.
constexpr wchar_t kKeyPath[] = L"Software\\Mewlark";
constexpr wchar_t kSettingsClass[] = L"MewlarkSettingsWindowClass";
constexpr wchar_t kThemeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr DWORD kStartTimeoutMs = 20000;
// These count Up presses after the menu opens with no item selected; the first press lands on the
// bottom item, so three presses reach the third item from the bottom.
constexpr int kSettingsItemFromBottom = 3;  // quit, update, settings
constexpr int kSkinMenuItemFromBottom = 5;

std::wstring BinaryPath(const wchar_t* name) {
    // The directory arrives as a narrow string and is widened one char per wchar_t.
    const std::string dir = MEWLARK_BINARY_DIR;
    return std::wstring(dir.begin(), dir.end()) + L"\\" + name;
}

// A missing value or one of another type gives nullopt, so a comparison with an expected number
// fails rather than matching 0.
std::optional<DWORD> ReadDword(const wchar_t* name) {
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kKeyPath, name, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// Only the value's presence is checked, not the path it holds.
bool RunValuePresent() {
    return RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Mewlark", RRF_RT_REG_SZ, nullptr, nullptr,
                        nullptr) == ERROR_SUCCESS;
}

void SetTheme(std::optional<DWORD> appsUseLightTheme) {
    // nullopt removes the value; the language test sets 0 before starting the program and then
    // expects the dark background colour.
    if (!appsUseLightTheme) {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme");
        return;
    }
    const DWORD value = *appsUseLightTheme;
    RegSetKeyValueW(HKEY_CURRENT_USER, kThemeKey, L"AppsUseLightTheme", REG_DWORD, &value,
                    sizeof(value));
}

// Keys held down in order and released backwards, with their virtual-key codes (hot keys
// need them).
void PressChord(std::initializer_list<WORD> keys) {
    // Two passes build one input array: keys down in the given order, then up in reverse, so
    // {Ctrl, Alt, Shift, 'P'} becomes eight events ending with Ctrl released; one SendInput call
    // delivers them with no other input in between.
    std::vector<INPUT> inputs;
    for (const bool up : {false, true}) {
        std::vector<WORD> order(keys);
        if (up) order.assign(std::rbegin(keys), std::rend(keys));
        for (const WORD key : order) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
            input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Sleep(80);
}

bool MenuShows() {
    // "#32768" is the system class of popup menus, so any visible menu on the desktop counts.
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu != nullptr && IsWindowVisible(menu);
}

// The menu as a click on the tray icon opens it.
bool OpenMenuFromTray() {
    HWND owner = FindWindowW(kProgramTrayOwnerClass, nullptr);
    if (owner == nullptr) return false;
    // PostMessageW returns at once; the 5 s wait covers the program's thread reaching the message
    // and showing its menu.
    PostMessageW(owner, 0x8001, 1, WM_RBUTTONUP);
    return WaitUntil(MenuShows, 5000);
}

// Windows are counted across the desktop but only for the given process, so a language switch that
// left its old window alive would count 2.
int CountSettingsWindows(DWORD pid) {
    struct Count {
        DWORD pid;
        int n;
    } count{pid, 0};
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            auto* c = reinterpret_cast<Count*>(param);
            wchar_t name[64] = {};
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            GetClassNameW(window, name, 64);
            if (owner == c->pid && std::wstring(name) == kSettingsClass) ++c->n;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.n;
}

std::wstring TextOf(HWND window) {
    // Text beyond 255 characters is cut off.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::string Narrow(const std::wstring& text) {
    std::string out;
    // Used only in failure messages: each non-ASCII character becomes '?'.
    for (wchar_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The screen's pixels of a window as the user sees them, saved as a PNG for looking at.
std::vector<uint32_t> ShootWindow(HWND window, const wchar_t* pngName) {
    RECT r{};
    GetWindowRect(window, &r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    std::vector<uint32_t> pixels;
    DibSurface copy;
    // An empty vector comes back for a zero-sized window or when no DIB can be made, and
    // ClientColor then reads 0xFFFFFFFF from it.
    if (w <= 0 || h <= 0 || !copy.Create(w, h)) return pixels;
    const WindowDC screen(nullptr);
    BitBlt(copy.dc.Get(), 0, 0, w, h, screen.Get(), r.left, r.top, SRCCOPY);
    GdiFlush();
    pixels.resize(static_cast<size_t>(w) * h);
    // The pixels are copied out before GDI+ runs, 4 bytes each, in the DIB's own row order.
    std::memcpy(pixels.data(), copy.bits, pixels.size() * 4);

    const GdiplusSession session;
    // The bitmap wraps the same bits with a stride of 4 bytes per pixel and an RGB format that
    // ignores the top byte; the PNG goes next to the binaries.
    Gdiplus::Bitmap bitmap(w, h, w * 4, PixelFormat32bppRGB, static_cast<BYTE*>(copy.bits));
    CLSID png{};
    if (FindPngEncoder(png)) bitmap.Save(BinaryPath(pngName).c_str(), &png, nullptr);
    return pixels;
}

// The colour of a point of the window's client area, 0xRRGGBB, from a shot of the window.
uint32_t ClientColor(HWND window, const std::vector<uint32_t>& pixels, POINT client);

// A shot once the window has painted: a window just shown may still be black on the screen,
// and its controls come one by one; two equal shots in a row mean it is done.
std::vector<uint32_t> ShootPainted(HWND window, const wchar_t* pngName) {
    std::vector<uint32_t> pixels;
    std::vector<uint32_t> previous;
    WaitUntil(
        [&] {
            // Each round keeps the last shot, waits 150 ms and shoots again; the wait ends once
            // the client pixel at (4, 4) is not black and two shots match, and after 5 s the last
            // shot is returned as it is.
            previous = std::move(pixels);
            Sleep(150);
            pixels = ShootWindow(window, pngName);
            return ClientColor(window, pixels, POINT{4, 4}) != 0 && pixels == previous;
        },
        5000);
    return pixels;
}

uint32_t ClientColor(HWND window, const std::vector<uint32_t>& pixels, POINT client) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT p = client;
    ClientToScreen(window, &p);
    // The client point is moved to screen coordinates and made relative to the window rectangle
    // read now; with the window at (100, 50), 300 wide, and client (4, 4) landing on screen (112,
    // 85), the index is 35 × 300 + 12 = 10512.
    const size_t at = static_cast<size_t>(p.y - r.top) * (r.right - r.left) + (p.x - r.left);
    // The alpha byte is masked off; an index outside the shot gives 0xFFFFFFFF, which no masked
    // colour can equal.
    return at < pixels.size() ? pixels[at] & 0xFFFFFF : 0xFFFFFFFF;
}

class SettingsWindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        EndStrayInstances();
        RegDeleteTreeW(HKEY_CURRENT_USER, kKeyPath);
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Mewlark");
        SetTheme(std::nullopt);
    }

    void TearDown() override {
        // A zero-timeout wait that returns WAIT_TIMEOUT means the started program is still
        // running, and only then is it terminated.
        if (process_ && WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.Get(), 99);
            WaitForSingleObject(process_.Get(), 5000);
        }
        EndStrayInstances();
        RegDeleteTreeW(HKEY_CURRENT_USER, kKeyPath);
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Mewlark");
        SetTheme(std::nullopt);
    }

    bool StartPet() {
        // The path is quoted for spaces, and the command line goes through data() because
        // CreateProcessW may write into that buffer.
        std::wstring commandLine = L"\"" + BinaryPath(L"Mewlark.exe") + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                            nullptr, &startup, &info))
            return false;
        process_ = KernelHandle(info.hProcess);
        // Only the process handle is kept; the thread handle is closed at once.
        CloseHandle(info.hThread);
        pid_ = info.dwProcessId;
        return WaitUntil(
            [this] {
                overlay_ = FindWindowW(kProgramOverlayClass, nullptr);
                DWORD owner = 0;
                if (overlay_ != nullptr) GetWindowThreadProcessId(overlay_, &owner);
                // The start counts only when a visible overlay window belongs to this very process
                // id, so a window left by another instance is not taken for it.
                return overlay_ != nullptr && owner == pid_ && IsWindowVisible(overlay_);
            },
            kStartTimeoutMs);
    }

    // Chooses "Settings..." from the menu; the window, or null.
    HWND OpenSettings() {
        if (!OpenMenuFromTray()) return nullptr;
        // Once the Up presses reach the settings item, Enter chooses it.
        for (int i = 0; i < kSettingsItemFromBottom; ++i) PressKey(VK_UP);
        PressKey(VK_RETURN);
        HWND window = nullptr;
        WaitUntil(
            [&] {
                window = FindWindowW(kSettingsClass, nullptr);
                return window != nullptr && IsWindowVisible(window);
            },
            5000);
        // Whatever FindWindowW last found is returned, which can be a hidden window when the 5 s
        // run out.
        return window;
    }

    KernelHandle process_;
    DWORD pid_ = 0;
    HWND overlay_ = nullptr;
};

HWND Item(HWND window, int id) {
    return GetDlgItem(window, id);
}

void Click(HWND window, int id) {
    // BM_CLICK makes the button act as if clicked, so it changes its own check and notifies its
    // parent as a mouse click would.
    SendMessageW(Item(window, id), BM_CLICK, 0, 0);
}

void Choose(HWND window, int id, int index) {
    // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE a
    // user's choice would produce is sent separately.
    SendMessageW(Item(window, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Item(window, id)));
}

void Scroll(HWND window, int id, WORD request, int thumb = 0) {
    // The request goes in the low word and the thumb position in the high word, cut to 16 bits, so
    // -2 travels as 0xFFFE; lParam names the scroll bar control.
    SendMessageW(window, WM_HSCROLL, MAKEWPARAM(request, static_cast<WORD>(thumb)),
                 reinterpret_cast<LPARAM>(Item(window, id)));
}

bool Checked(HWND window, int id) {
    return SendMessageW(Item(window, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

int Selected(HWND window, int id) {
    return static_cast<int>(SendMessageW(Item(window, id), CB_GETCURSEL, 0, 0));
}

struct StoredValue {
    const wchar_t* name;
    DWORD value;
};

bool Stored(const std::vector<StoredValue>& values) {
    // Every listed value must be stored and equal; one missing value makes the whole check false.
    for (const StoredValue& v : values)
        if (ReadDword(v.name) != v.value) return false;
    return true;
}

std::string Describe(const std::vector<StoredValue>& values) {
    std::string text;
    for (const StoredValue& v : values) {
        const std::optional<DWORD> seen = ReadDword(v.name);
        // Values print as signed numbers, or "none" when missing, giving for example "ScalePct=250
        // RotationTenths=none ".
        text +=
            Narrow(v.name) + "=" + (seen ? std::to_string(static_cast<LONG>(*seen)) : "none") + " ";
    }
    return text;
}

TEST_F(SettingsWindowProgramTest, EveryControlChangesAndSavesItsSettingAtOnce) {
    ASSERT_TRUE(StartPet());
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(TextOf(window), L"Mewlark 设置");
    const std::vector<uint32_t> shot = ShootPainted(window, L"settings_light_zh.png");
    EXPECT_EQ(ClientColor(window, shot, POINT{4, 4}), 0xF6F5F8u) << "light background";

    // What the window shows for the defaults.
    EXPECT_TRUE(Checked(window, 2012));
    EXPECT_FALSE(Checked(window, 2011));
    EXPECT_FALSE(IsWindowEnabled(Item(window, 2028))) << "no capture mode";
    EXPECT_EQ(TextOf(Item(window, 2007)), L"100%");
    EXPECT_EQ(TextOf(Item(window, 2026)), L"✓ 已管理员运行") << "Wine runs every process elevated";
    EXPECT_FALSE(IsWindowEnabled(Item(window, 2026)));

    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<StoredValue> expected;
    };
    // The cases run in order and build on each other: the eye case expects the coat left by the
    // case before; a thumb at 249 plus one line right gives 250, and another line stays at 250,
    // the end of the scale; 178 degrees is stored as 1780 tenths, and a page left lands at 1630,
    // 15 degrees less.
    const Case cases[] = {
        {"flip", [&] { Click(window, 2011); }, {{L"FlipHorizontal", 1}}},
        {"outline", [&] { Click(window, 2012); }, {{L"WhiteOutline", 0}}},
        {"anger", [&] { Click(window, 2014); }, {{L"EnableAnger", 0}}},
        {"petting", [&] { Click(window, 2015); }, {{L"PetInteraction", 0}}},
        {"badges", [&] { Click(window, 2016); }, {{L"ShowKeyBadges", 0}}},
        {"legends", [&] { Click(window, 2017); }, {{L"ShowKeyLegends", 0}}},
        {"marquee", [&] { Click(window, 2018); }, {{L"KeyboardMarquee", 0}}},
        {"easter eggs",
         [&] { Click(window, 2019); },
         {{L"FootEasterEgg", 0}, {L"TailEasterEgg", 0}}},
        {"always on top", [&] { Click(window, 2021); }, {{L"AlwaysOnTop", 0}}},
        {"auto-hide", [&] { Click(window, 2022); }, {{L"AutoHideFullscreen", 1}}},
        {"click-through", [&] { Click(window, 2023); }, {{L"FullClickThrough", 1}}},
        {"run as admin", [&] { Click(window, 2025); }, {{L"RunAsAdmin", 1}}},
        {"tabby coat", [&] { Choose(window, 2001, 5); }, {{L"CoatTheme", 5}, {L"EyeTheme", 6}}},
        {"eye colour", [&] { Choose(window, 2003, 2); }, {{L"EyeTheme", 2}, {L"CoatTheme", 5}}},
        {"keyboard", [&] { Choose(window, 2004, 1); }, {{L"KeyboardTheme", 1}}},
        {"tablet mode", [&] { Choose(window, 2020, 2); }, {{L"TabletMode", 2}}},
        {"green screen", [&] { Choose(window, 2027, 2); }, {{L"OBSCaptureMode", 2}}},
        {"hide on desktop", [&] { Click(window, 2028); }, {{L"OBSHideDesktop", 1}}},
        {"capture off",
         [&] { Choose(window, 2027, 0); },
         {{L"OBSCaptureMode", 0}, {L"OBSHideDesktop", 0}}},
        {"scale thumb", [&] { Scroll(window, 2006, SB_THUMBPOSITION, 249); }, {{L"ScalePct", 249}}},
        {"scale line right", [&] { Scroll(window, 2006, SB_LINERIGHT); }, {{L"ScalePct", 250}}},
        {"scale stays at the end",
         [&] { Scroll(window, 2006, SB_LINERIGHT); },
         {{L"ScalePct", 250}}},
        {"rotation snaps to 90",
         [&] { Scroll(window, 2008, SB_THUMBPOSITION, 88); },
         {{L"RotationTenths", 900}}},
        {"rotation snaps to 0",
         [&] { Scroll(window, 2008, SB_THUMBPOSITION, -2); },
         {{L"RotationTenths", 0}}},
        {"rotation 178",
         [&] { Scroll(window, 2008, SB_THUMBTRACK, 178); },
         {{L"RotationTenths", 1780}}},
        {"rotation page left",
         [&] { Scroll(window, 2008, SB_PAGELEFT); },
         {{L"RotationTenths", 1630}}},
        {"zero rotation", [&] { Click(window, 2010); }, {{L"RotationTenths", 0}}},
    };
    for (const Case& c : cases) {
        c.act();
        // The program stores the setting in its own process, so each case polls for up to 2 s
        // rather than reading once.
        EXPECT_TRUE(WaitUntil([&] { return Stored(c.expected); }, 2000))
            << c.what << ": " << Describe(c.expected);
    }

    // What the window shows after them: the coat brought its eyes, capture off took the hiding.
    EXPECT_EQ(Selected(window, 2003), 2);
    EXPECT_FALSE(Checked(window, 2028));
    EXPECT_FALSE(IsWindowEnabled(Item(window, 2028)));
    EXPECT_EQ(TextOf(Item(window, 2009)), L"0°");
    EXPECT_EQ(TextOf(Item(window, 2007)), L"250%");
    RECT rect{};
    GetWindowRect(overlay_, &rect);
    // 900 pixels at 250 % means 360 at 100 %, the width the pose reset brings back below.
    EXPECT_EQ(rect.right - rect.left, 900) << "the pet at 250 %";
    // The always-on-top case cleared the topmost style from the overlay.
    EXPECT_EQ(GetWindowLongPtrW(overlay_, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "no longer on top";

    // Reset Pose: the scale, the flip and the place come back.
    Click(window, 2013);
    EXPECT_TRUE(WaitUntil(
        [] {
            return Stored({{L"ScalePct", 100}, {L"FlipHorizontal", 0}});
        },
        2000));
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(WaitUntil(
        [&] {
            GetWindowRect(overlay_, &rect);
            // After the reset the overlay is 360 wide and its left edge sits 360 + 24 pixels left
            // of the work area's right edge; with work.right at 1920 that is 1536.
            return rect.right - rect.left == 360 && rect.left == work.right - 360 - 24;
        },
        2000));
    EXPECT_EQ(TextOf(Item(window, 2007)), L"100%");
    EXPECT_FALSE(Checked(window, 2011));
}

TEST_F(SettingsWindowProgramTest, LaunchAtStartupShowsWhatTheRunKeyHolds) {
    ASSERT_TRUE(StartPet());
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    // The box starts unchecked because SetUp removed the Run value.
    EXPECT_FALSE(Checked(window, 2024));
    Click(window, 2024);
    EXPECT_TRUE(WaitUntil(RunValuePresent, 2000));
    EXPECT_TRUE(Checked(window, 2024));
    Click(window, 2024);
    EXPECT_TRUE(WaitUntil([] { return !RunValuePresent(); }, 2000));
    EXPECT_FALSE(Checked(window, 2024));

    // Written elsewhere: the next refresh (any menu, even a dismissed one) shows it.
    const std::wstring path = L"\"C:\\pet\\Mewlark.exe\"";
    // The written path is not the program's own, yet the box is expected to tick, so it follows
    // only whether the value exists; the size counts the terminating null.
    RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Mewlark", REG_SZ, path.c_str(),
                    static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    ASSERT_TRUE(OpenMenuFromTray());
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return Checked(window, 2024); }, 3000));
}

// The control that has the keyboard focus in the window's thread.
HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    // GetGUIThreadInfo reads the focus of the program's UI thread, which GetFocus in this process
    // cannot report.
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

TEST_F(SettingsWindowProgramTest, TabReachesTheControlsAndSpaceTicksABox) {
    ASSERT_TRUE(StartPet());
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    // SendInput goes to the foreground window, so the keys reach the settings window only once it
    // is in front.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == window; }, 3000));
    HWND flip = Item(window, 2011);
    // The flip box comes after the nine controls above it that take the focus.
    for (int i = 0; i < 20 && FocusOf(window) != flip; ++i) PressKey(VK_TAB);
    ASSERT_EQ(FocusOf(window), flip);
    PressKey(VK_SPACE);
    EXPECT_TRUE(WaitUntil([] { return ReadDword(L"FlipHorizontal") == 1u; }, 2000));
    EXPECT_TRUE(Checked(window, 2011));
}

TEST_F(SettingsWindowProgramTest, SwitchingLanguageRebuildsTheWindowWithTheSameValues) {
    // Zero for AppsUseLightTheme asks for dark apps, and it is set before the program starts so
    // the first window is dark.
    SetTheme(0);
    ASSERT_TRUE(StartPet());
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    std::vector<uint32_t> shot = ShootPainted(window, L"settings_dark_zh.png");
    EXPECT_EQ(ClientColor(window, shot, POINT{4, 4}), 0x202024u) << "dark background";
    EXPECT_EQ(TextOf(Item(window, 2011)), L"水平翻转");

    Click(window, 2011);
    Choose(window, 2001, 4);
    Scroll(window, 2006, SB_THUMBPOSITION, 150);
    // Choosing index 1 of the language box rebuilds the window in English, so the old handle is no
    // longer the one found.
    Choose(window, 2029, 1);
    HWND english = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            english = FindWindowW(kSettingsClass, nullptr);
            return english != nullptr && IsWindowVisible(english) &&
                   TextOf(english) == L"Mewlark Settings";
        },
        3000));
    EXPECT_EQ(ReadDword(L"LanguageEnglish"), 1u);
    EXPECT_EQ(CountSettingsWindows(pid_), 1);
    EXPECT_EQ(TextOf(Item(english, 2011)), L"Flip Horizontal");
    EXPECT_EQ(TextOf(Item(english, 2013)), L"Reset Pose");
    EXPECT_EQ(TextOf(Item(english, 2015)), L"Petting && Purr Sparkles") << "an &, no mnemonic";
    // The rebuilt window carries the flip, the coat, the scale of 150 and the language chosen in
    // the old one.
    EXPECT_TRUE(Checked(english, 2011));
    EXPECT_EQ(Selected(english, 2001), 4);
    EXPECT_EQ(Selected(english, 2003), 4) << "the dazed coat's eyes";
    EXPECT_EQ(Selected(english, 2029), 1);
    EXPECT_EQ(TextOf(Item(english, 2007)), L"150%");
    EXPECT_EQ(GetScrollPos(Item(english, 2006), SB_CTL), 150);
    shot = ShootPainted(english, L"settings_dark_en.png");
    EXPECT_EQ(ClientColor(english, shot, POINT{4, 4}), 0x202024u);

    // The same choice again changes nothing.
    Choose(english, 2029, 1);
    // After 300 ms the same handle is still found, so the repeated choice did not rebuild the
    // window.
    Sleep(300);
    EXPECT_EQ(FindWindowW(kSettingsClass, nullptr), english);
}

TEST_F(SettingsWindowProgramTest, OpeningAgainKeepsOneWindowAndMenuChangesShowInIt) {
    ASSERT_TRUE(StartPet());
    HWND window = OpenSettings();
    ASSERT_NE(window, nullptr);
    // The window is switched to English first, so the checks below compare against English titles.
    Choose(window, 2029, 1);
    ASSERT_TRUE(WaitUntil(
        [&] {
            window = FindWindowW(kSettingsClass, nullptr);
            return window != nullptr && IsWindowVisible(window) &&
                   TextOf(window) == L"Mewlark Settings";
        },
        3000));
    const std::vector<uint32_t> shot = ShootPainted(window, L"settings_light_en.png");
    EXPECT_EQ(ClientColor(window, shot, POINT{4, 4}), 0xF6F5F8u);

    // A second open from the menu brings back the same window, and only one exists for the
    // process.
    EXPECT_EQ(OpenSettings(), window);
    EXPECT_EQ(CountSettingsWindows(pid_), 1);

    // The fourth coat from the menu: the combo boxes follow without the window saving anything
    // of its own (a handler fired by the refresh would store the old eye colour again).
    ASSERT_TRUE(OpenMenuFromTray());
    // Five Ups reach the skin item, Right opens its submenu on the first entry, and three Downs
    // move to the fourth, so coat index 3 is expected.
    for (int i = 0; i < kSkinMenuItemFromBottom; ++i) PressKey(VK_UP);
    PressKey(VK_RIGHT);
    for (int i = 0; i < 3; ++i) PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return Selected(window, 2001) == 3; }, 3000));
    EXPECT_EQ(Selected(window, 2003), 2) << "orange & white brings warm amber";
    EXPECT_TRUE(Stored({{L"CoatTheme", 3}, {L"EyeTheme", 2}}));

    // The hot key's toggle shows too.
    EXPECT_FALSE(Checked(window, 2023));
    // Ctrl, Alt, Shift and P go down together and come up backwards, as the hot key needs.
    PressChord({VK_CONTROL, VK_MENU, VK_SHIFT, 'P'});
    EXPECT_TRUE(WaitUntil([&] { return Checked(window, 2023); }, 3000));
    EXPECT_EQ(ReadDword(L"FullClickThrough"), 1u);

    // Closing frees the window; the next open makes a new one.
    SendMessageW(window, WM_CLOSE, 0, 0);
    // After WM_CLOSE no window of the class remains; the next open builds a new one from the
    // stored values, so coat 3 is selected again.
    EXPECT_TRUE(WaitUntil([] { return FindWindowW(kSettingsClass, nullptr) == nullptr; }, 2000));
    HWND again = OpenSettings();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(TextOf(again), L"Mewlark Settings");
    EXPECT_EQ(Selected(again, 2001), 3);
}

}  // namespace
