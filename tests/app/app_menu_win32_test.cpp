// The context menu opened by the app in this process, read through its menu window while it
// shows (another process cannot read a menu under Wine) and driven with keys posted to it.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_tray_win32.h"
#include "app/app_window_win32.h"
#include "app/monotonic_clock.h"
#include "app/pet_app_win32.h"
#include "settings/settings_store_win32.h"
#include "skins/skin_store_win32.h"
#include "ui/skin_workshop_win32.h"

namespace {

// Sent to the visible menu window, this message returns the HMENU it shows, which ReadMenu then
// walks.
constexpr UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU

// One menu item as shown: its caption as the menu stores it (with "&&" doubled), its check and
// grey states, and its submenu read recursively.
struct ShownItem {
    std::wstring caption;
    bool checked = false;
    bool greyed = false;
    std::vector<ShownItem> submenu;
};

std::vector<ShownItem> ReadMenu(HMENU menu) {
    std::vector<ShownItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        // Captions beyond 255 characters are cut; separators read as empty captions, as the
        // expected lists show.
        GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        ShownItem item{text, (state & MF_CHECKED) != 0, (state & MF_GRAYED) != 0, {}};
        if (HMENU sub = GetSubMenu(menu, i)) item.submenu = ReadMenu(sub);
        items.push_back(item);
    }
    return items;
}

// What the timer does once the menu shows: read it, then post the keys (none: dismiss).
struct MenuScript {
    std::vector<WORD> keys;
    std::function<void()> whileShown;  // runs after reading, before the keys
    std::vector<ShownItem> seen;
    bool shown = false;
};
// Global because the timer callback takes no user pointer; RunMenu points it at a local script
// only while the menu runs.
MenuScript* script = nullptr;

// Polls every 50 ms until the menu window is visible, then acts once. The timer is killed before
// anything else, so a slow whileShown cannot cause a second run.
void CALLBACK OnMenuTimer(HWND, UINT, UINT_PTR id, DWORD) {
    // "#32768" is the system menu window class.
    HWND menuWindow = FindWindowW(L"#32768", nullptr);
    if (script == nullptr || menuWindow == nullptr || !IsWindowVisible(menuWindow)) return;
    KillTimer(nullptr, id);
    script->shown = true;
    script->seen =
        ReadMenu(reinterpret_cast<HMENU>(SendMessageW(menuWindow, kGetMenuHandle, 0, 0)));
    if (script->whileShown) script->whileShown();
    // With no keys, the menu closes without a choice, which the dismiss test relies on.
    if (script->keys.empty()) {
        EndMenu();
        return;
    }
    // The posted keys queue in order and are handled by the menu's own loop after this callback
    // returns. The key-up lParam sets the previous-state and transition bits.
    for (WORD key : script->keys) {
        PostMessageW(menuWindow, WM_KEYDOWN, key, 0);
        PostMessageW(menuWindow, WM_KEYUP, key, 0xC0000000);
    }
}

class AppMenuTest : public testing::Test {
protected:
    // Starting with no settings key means each test sees the defaults and can tell whether
    // anything was saved.
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKeyPath);
        HINSTANCE instance = GetModuleHandleW(nullptr);
        RegisterPetWindowClasses(instance);
        app_.overlayWindow =
            CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_LAYERED, kOverlayClassName, L"test", WS_POPUP,
                            100, 100, 360, 320, nullptr, nullptr, instance, nullptr);
        app_.trayOwnerWindow =
            CreateWindowExW(WS_EX_TOOLWINDOW, kTrayOwnerClassName, L"owner", WS_POPUP, 0, 0, 0, 0,
                            nullptr, nullptr, instance, nullptr);
        ASSERT_NE(app_.overlayWindow, nullptr);
        ASSERT_NE(app_.trayOwnerWindow, nullptr);
        ShowWindow(app_.overlayWindow, SW_SHOWNOACTIVATE);
        // The frame timer is started as the app runs it, so FrameTimerRuns can see hiding stop it.
        SetTimer(app_.overlayWindow, kFrameTimerId, kFrameTimerMs, nullptr);
        theApp = &app_;
    }
    void TearDown() override {
        theApp = nullptr;  // the windows go without the app's shutdown
        script = nullptr;
        DestroyWindow(app_.overlayWindow);
        DestroyWindow(app_.trayOwnerWindow);
        app_.overlayWindow = nullptr;
        app_.trayOwnerWindow = nullptr;
        RegDeleteTreeW(HKEY_CURRENT_USER, kSettingsKeyPath);
    }

    // Opens the menu as a right click does, reads it and presses the keys.
    std::vector<ShownItem> RunMenu(std::vector<WORD> keys = {},
                                   std::function<void()> whileShown = {}) {
        MenuScript run;
        run.keys = std::move(keys);
        run.whileShown = std::move(whileShown);
        script = &run;
        // A thread timer with no window still fires inside the menu's loop. OpenContextMenu
        // returns only after the menu closes, since script is cleared right after, so the script
        // must act from within that loop.
        SetTimer(nullptr, 0, 50, OnMenuTimer);
        OpenContextMenu(app_, POINT{200, 200});
        // Cleared before run goes out of scope, so a late timer never touches it.
        script = nullptr;
        EXPECT_TRUE(run.shown) << "the menu never showed";
        return run.seen;
    }

    bool FrameTimerRuns() {
        // KillTimer fails for a timer that is not set; set it again when it was.
        const bool was = KillTimer(app_.overlayWindow, kFrameTimerId) != FALSE;
        if (was) SetTimer(app_.overlayWindow, kFrameTimerId, kFrameTimerMs, nullptr);
        return was;
    }

    PetApp app_;
};

std::vector<std::wstring> Captions(const std::vector<ShownItem>& items) {
    std::vector<std::wstring> captions;
    for (const ShownItem& item : items) captions.push_back(item.caption);
    return captions;
}

TEST_F(AppMenuTest, TheMenuShowsTheCurrentStateInTheChosenLanguage) {
    // Counts are set directly so the status line shows known numbers: 42 presses and 3 pets.
    app_.input.keyPressCount = 42;
    app_.pet.petCount = 3;
    app_.input.rawInputRegistered = true;

    app_.settings.LanguageEnglish = true;
    const std::vector<std::wstring> english = {
        L"● Hardware Input Active (Raw Input)",
        L"Today 42  ·  KPM 0  ·  Pets 3",
        L"",
        L"Hide Pet",
        L"Resize && Direction (Double-Click Cat)",
        L"Cat Skin 🐱",
        L"🎨 Skin Workshop (Create Skins)...",
        L"⚙️ Settings...",
        L"",
        L"Check for Updates (v1.4.3)",
        L"",
        L"Quit Mewlark",
    };
    const std::vector<ShownItem> shownEnglish = RunMenu();
    EXPECT_EQ(Captions(shownEnglish), english);
    // The size is asserted before items 0 to 5 are indexed.
    ASSERT_EQ(shownEnglish.size(), english.size());
    EXPECT_TRUE(shownEnglish[0].greyed);
    EXPECT_TRUE(shownEnglish[1].greyed);
    EXPECT_FALSE(shownEnglish[3].greyed);
    // The first coat is the default, so it is the checked entry.
    EXPECT_EQ(Captions(shownEnglish[5].submenu).front(), L"Classic Black Cat");
    EXPECT_TRUE(shownEnglish[5].submenu.front().checked);

    app_.settings.LanguageEnglish = false;
    app_.input.rawInputRegistered = false;
    // A newer tag turns the update item into the new-version line.
    app_.updateVersionTag = L"v1.5.0";
    const std::vector<std::wstring> chinese = {
        L"⚠ Raw Input 未启动",
        L"今日击键 42  ·  KPM 0  ·  摸猫 3 次",
        L"",
        L"隐藏桌宠",
        L"调整大小与方向 (双击小猫)",
        L"猫咪皮肤 🐱",
        L"🎨 皮肤工坊（制作皮肤）…",
        L"⚙️ 设置…",
        L"",
        L"🆕 发现新版本 v1.5.0",
        L"",
        L"退出 Mewlark",
    };
    const std::vector<ShownItem> shownChinese = RunMenu();
    EXPECT_EQ(Captions(shownChinese), chinese);
    ASSERT_FALSE(shownChinese.empty());
    EXPECT_EQ(Captions(shownChinese[5].submenu).back(), L"打开皮肤工坊…");
}

TEST_F(AppMenuTest, TheAdminItemShowsAfterAnElevatedWindowUnlessThePetIsElevated) {
    app_.settings.LanguageEnglish = true;
    Sleep(10);
    app_.foregroundElevatedAt = MonotonicSeconds();
    const std::wstring admin = L"⚠ Admin app blocked keys — Restart as Administrator";
    const std::vector<ShownItem> unelevated = RunMenu();
    ASSERT_GE(unelevated.size(), 2u);
    EXPECT_EQ(unelevated[1].caption, admin);
    EXPECT_FALSE(unelevated[1].greyed);

    app_.elevated = true;
    // Once elevated, no caption may equal the admin item.
    for (const std::wstring& caption : Captions(RunMenu())) EXPECT_NE(caption, admin);
}

TEST_F(AppMenuTest, HidePetStopsTheFramesAndShowPetStartsThem) {
    app_.settings.LanguageEnglish = true;
    // Hide is the seventh item from the bottom; Up from no selection starts at the last.
    const std::vector<WORD> chooseHideOrShow(7, VK_UP);
    std::vector<WORD> keys = chooseHideOrShow;
    keys.push_back(VK_RETURN);

    RunMenu(keys);
    EXPECT_FALSE(app_.petShown);
    EXPECT_FALSE(IsWindowVisible(app_.overlayWindow));
    EXPECT_FALSE(FrameTimerRuns()) << "a hidden pet sleeps";

    // The same keys now reach the item that reads Show Pet.
    const std::vector<ShownItem> hidden = RunMenu(keys);
    ASSERT_GE(hidden.size(), 4u);
    EXPECT_EQ(hidden[3].caption, L"Show Pet");
    EXPECT_TRUE(app_.petShown);
    EXPECT_TRUE(IsWindowVisible(app_.overlayWindow));
    EXPECT_TRUE(FrameTimerRuns());
}

TEST_F(AppMenuTest, TheResizeItemTogglesEditModeAndIsCheckedInIt) {
    app_.settings.LanguageEnglish = true;
    // Six Up presses reach the resize item, one above Hide.
    std::vector<WORD> keys(6, VK_UP);
    keys.push_back(VK_RETURN);
    RunMenu(keys);
    EXPECT_TRUE(app_.settings.editMode);
    const std::vector<ShownItem> inEditMode = RunMenu(keys);
    ASSERT_GE(inEditMode.size(), 5u);
    EXPECT_EQ(inEditMode[4].caption, L"✓ Finish Resize && Direction");
    EXPECT_TRUE(inEditMode[4].checked);
    EXPECT_FALSE(app_.settings.editMode);
}

TEST_F(AppMenuTest, ACoatChosenWhileAnImportedSkinIsWornClearsItAndSavesAtOnce) {
    app_.settings.CustomSkin = "0123456789abcdef";
    // Five Up presses reach Cat Skin, Right opens it on the first coat, and four Down presses
    // reach the fifth coat (index 4).
    std::vector<WORD> keys(5, VK_UP);
    keys.push_back(VK_RIGHT);
    keys.insert(keys.end(), 4, VK_DOWN);
    keys.push_back(VK_RETURN);
    RunMenu(keys);
    // Choosing the fifth coat leaves coat theme and eye theme both at 4.
    EXPECT_EQ(app_.settings.CoatTheme, 4);
    EXPECT_EQ(app_.settings.EyeTheme, 4);
    EXPECT_EQ(app_.settings.CustomSkin, "");
    // Reloaded from the registry to show the choice was saved at once, not only held in memory.
    Settings stored;
    LoadSettings(stored);
    EXPECT_EQ(stored.CoatTheme, 4);
    EXPECT_EQ(stored.EyeTheme, 4);
    EXPECT_EQ(stored.CustomSkin, "");
}

TEST_F(AppMenuTest, ADismissedMenuChangesNothing) {
    app_.settings.CoatTheme = 2;
    const Settings before = app_.settings;
    RunMenu();
    EXPECT_EQ(app_.settings, before);
    EXPECT_TRUE(app_.petShown);
    // SetUp deleted the settings key, so any save would have recreated it.
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKeyPath, 0, KEY_READ, &key), ERROR_SUCCESS)
        << "nothing was saved";
    if (key != nullptr) RegCloseKey(key);
}

// Changing only the tip succeeds only while the shell holds an icon for this owner with id 1.
bool TrayIconHeld(HWND owner) {
    NOTIFYICONDATAW record{};
    record.cbSize = sizeof(record);
    record.hWnd = owner;
    record.uID = 1;
    record.uFlags = NIF_TIP;
    return Shell_NotifyIconW(NIM_MODIFY, &record) != FALSE;
}

TEST_F(AppMenuTest, TheTrayIconComesBackWhenTheShellRestartsAndGoesAtExit) {
    const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    SetTaskbarCreatedMessage(taskbarCreated);
    ASSERT_TRUE(AddTrayIcon(app_));
    EXPECT_EQ(app_.trayData.hWnd, app_.trayOwnerWindow);
    EXPECT_TRUE(app_.trayIcon);
    EXPECT_TRUE(TrayIconHeld(app_.trayOwnerWindow));

    // A restarted shell has forgotten every icon and says so to every top-level window.
    NOTIFYICONDATAW forgotten = app_.trayData;
    // The icon is deleted behind the app's back, as a restarted shell would have lost it.
    Shell_NotifyIconW(NIM_DELETE, &forgotten);
    ASSERT_FALSE(TrayIconHeld(app_.trayOwnerWindow));
    // The app's handler for the registered message must add the icon again.
    SendMessageW(app_.trayOwnerWindow, taskbarCreated, 0, 0);
    EXPECT_TRUE(TrayIconHeld(app_.trayOwnerWindow));

    RemoveTrayIcon(app_);
    EXPECT_FALSE(TrayIconHeld(app_.trayOwnerWindow));
    EXPECT_FALSE(app_.trayIcon);
}

CatSkin NamedSkin(const char* id, const char* name) {
    CatSkin skin;
    skin.id = id;
    skin.name = name;
    return skin;
}

// Up to "Cat Skin", open it on its first coat, then down past the six coats to the first
// imported skin (Down skips the separator) and on to the skin wanted.
std::vector<WORD> ChooseImportedSkin(int index) {
    // ChooseImportedSkin(1) is 5 Up, Right, 7 Down and Return, which lands on the second imported
    // skin.
    std::vector<WORD> keys(5, VK_UP);
    keys.push_back(VK_RIGHT);
    keys.insert(keys.end(), 6 + index, VK_DOWN);
    keys.push_back(VK_RETURN);
    return keys;
}

TEST_F(AppMenuTest, TheSubmenuListsTheImportedSkinsAndWearsTheOneChosen) {
    app_.settings.CoatTheme = 2;
    app_.settings.EyeTheme = 5;
    app_.catLibrary.skins = {NamedSkin("00000000000000aa", "Calico"),
                             NamedSkin("00000000000000bb", "小橘 & Co")};
    const std::vector<ShownItem> shown = RunMenu(ChooseImportedSkin(1));
    ASSERT_GE(shown.size(), 6u);
    const std::vector<ShownItem>& skins = shown[5].submenu;
    // Coats fill indexes 0 to 5 and the separator is 6, so the imported skins sit at 7 and 8.
    ASSERT_EQ(skins.size(), 12u);
    EXPECT_TRUE(skins[2].checked) << "the built-in coat is worn";
    EXPECT_EQ(skins[7].caption, L"Calico");
    // An "&" in a skin name is doubled so the menu shows it instead of underlining the next
    // letter.
    EXPECT_EQ(skins[8].caption, L"小橘 && Co");
    EXPECT_EQ(app_.settings.CustomSkin, "00000000000000bb");
    EXPECT_EQ(app_.settings.CoatTheme, 2) << "an imported skin leaves the coat";
    EXPECT_EQ(app_.settings.EyeTheme, 5);
    Settings stored;
    LoadSettings(stored);
    EXPECT_EQ(stored.CustomSkin, "00000000000000bb");

    const std::vector<ShownItem> again = RunMenu();
    ASSERT_GE(again.size(), 6u);
    // Reopened, the check has moved from coat 2 to the imported skin now worn.
    EXPECT_FALSE(again[5].submenu[2].checked);
    EXPECT_TRUE(again[5].submenu[8].checked);
}

TEST_F(AppMenuTest, ASkinChosenFromALibraryReloadedMeanwhileIsIgnored) {
    app_.catLibrary.skins = {NamedSkin("00000000000000aa", "A"),
                             NamedSkin("00000000000000bb", "B")};
    // The library shrinks while the menu shows (an import in another window reloads it).
    RunMenu(ChooseImportedSkin(1), [this] { app_.catLibrary.skins.resize(1); });
    EXPECT_EQ(app_.settings.CustomSkin, "");
}

std::wstring Widened(const std::string& text) {
    // Each byte becomes one wide character, which only keeps the meaning of ASCII text.
    return std::wstring(text.begin(), text.end());
}

TEST(SkinWorkshop, TheProgramCarriesTheWholePage) {
    const std::wstring program = Widened(MEWLARK_BINARY_DIR) + L"\\Mewlark.exe";
    // Loaded as a data file only, so its resources can be read without running the program.
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    std::string source;
    std::string error;
    // The HTML source file on disk must equal the page SkinWorkshopPage reads from the loaded
    // program.
    ASSERT_TRUE(ReadWholeFile(
        Widened(MEWLARK_TEST_DATA_DIR) + L"\\..\\src\\app\\program\\skin_workshop.html", 1 << 20,
        "", source, error))
        << error;
    EXPECT_EQ(SkinWorkshopPage(module), source);
    FreeLibrary(module);
}

}  // namespace
