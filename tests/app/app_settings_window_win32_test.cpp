// The settings window opened by the app in this process, with the skin libraries changing
// under it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_window_win32.h"
#include "app/app_windows_win32.h"
#include "app/skin_import_win32.h"
#include "skins/skin_folders_win32.h"
#include "skins/skin_id.h"
#include "../skins/temp_files_win32.h"

namespace {

constexpr wchar_t kKeyPath[] = L"Software\\Mewlark";
// Control identifiers of the coat and eye combo boxes in the settings window; the tests below also
// use 2007, 2009, 2011 and 2022 for other controls of the same window.
constexpr int kCoatCombo = 2001;
constexpr int kEyeCombo = 2003;

// Collects the text of every entry in order, so a test can compare both the count and the names;
// an entry that fails the length check below still appears, as an empty string.
std::vector<std::wstring> ComboEntries(HWND window, int id) {
    HWND combo = GetDlgItem(window, id);
    std::vector<std::wstring> entries;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        // The length excludes the terminating null, so only entries up to 126 characters are
        // copied into the 128-character buffer.
        if (SendMessageW(combo, CB_GETLBTEXTLEN, i, 0) < 127)
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// Returns the zero-based index of the current entry, or CB_ERR (-1) when nothing is selected.
int Selected(HWND window, int id) {
    return static_cast<int>(SendMessageW(GetDlgItem(window, id), CB_GETCURSEL, 0, 0));
}

// As the user picks an entry: the selection, then the notification the combo sends.
void Choose(HWND window, int id, int index) {
    // CB_SETCURSEL by itself sends no CBN_SELCHANGE, so the WM_COMMAND below is sent by hand to
    // run the window's own selection handler.
    SendMessageW(GetDlgItem(window, id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

// Each test gets a fresh PetApp, an empty settings key and a one-cat skin file in the temp folder,
// named with the process id so parallel runs do not share it; TearDown closes the app's windows
// before removing both files and the key.
class AppSettingsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, kKeyPath);
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        source_ = std::wstring(temp) + L"mewlark_panel_" + std::to_wstring(GetCurrentProcessId()) +
                  L".mewlark";
        const std::string cat =
            R"({"formatVersion":1,"name":"Panel Cat","palette":{"body":"#123456"}})";
        WriteBytes(source_, cat);
        // The path where an import is expected to store the skin, named by its id, so TearDown can
        // remove the copy as well as the source.
        stored_ = CatSkinFolder() + L"\\" + WideAscii(SkinIdOf(cat)) + L".mewlark";
        id_ = SkinIdOf(cat);
    }
    void TearDown() override {
        CloseOwnWindows(app_);
        DeleteFileW(source_.c_str());
        DeleteFileW(stored_.c_str());
        RegDeleteTreeW(HKEY_CURRENT_USER, kKeyPath);
    }

    PetApp app_;
    std::wstring source_;
    std::wstring stored_;
    std::string id_;
};

TEST_F(AppSettingsWindowTest, AnImportRefillsTheCoatListAndAStaleIndexIsIgnored) {
    OpenSettingsWindow(app_);
    HWND window = app_.settingsWindow;
    ASSERT_NE(window, nullptr);
    // Six built-in coats before anything is imported.
    EXPECT_EQ(ComboEntries(window, kCoatCombo).size(), 6u);

    ImportCatSkinFile(app_, source_, true);
    ASSERT_EQ(app_.settings.CustomSkin, id_);
    const std::vector<std::wstring> coats = ComboEntries(window, kCoatCombo);
    ASSERT_EQ(coats.size(), 7u) << "the list follows the import";
    EXPECT_EQ(coats[6], L"Panel Cat");
    EXPECT_EQ(Selected(window, kCoatCombo), 6) << "the imported skin is worn";

    // Index 2 is a built-in coat: choosing it drops the custom skin and brings that coat's own
    // eyes, theme 5.
    Choose(window, kCoatCombo, 2);
    EXPECT_TRUE(app_.settings.CustomSkin.empty());
    EXPECT_EQ(app_.settings.EyeTheme, 5);

    // The file goes and the library is reloaded before the window is refreshed: the old entry
    // points past the library.
    DeleteFileW(stored_.c_str());
    LoadCatLibrary(app_);
    ASSERT_TRUE(app_.catLibrary.skins.empty());
    // Index 6 now points past the emptied library, so the choice is ignored and the built-in coat
    // chosen before, 2, stays.
    Choose(window, kCoatCombo, 6);
    EXPECT_TRUE(app_.settings.CustomSkin.empty());
    EXPECT_EQ(app_.settings.CoatTheme, 2);
}

TEST_F(AppSettingsWindowTest, ARefreshShowsTheSettingsWithoutActingOnThem) {
    OpenSettingsWindow(app_);
    HWND window = app_.settingsWindow;
    ASSERT_NE(window, nullptr);
    // A coat whose own eyes differ from the eyes worn: a handler run by the refresh would
    // bring the coat's eyes back.
    app_.settings.CoatTheme = 5;
    app_.settings.EyeTheme = 1;
    RefreshSettingsWindow(app_);
    // The combos show the values set just above, and the eye theme is still 1, so the refresh ran
    // no selection handler.
    EXPECT_EQ(Selected(window, kCoatCombo), 5);
    EXPECT_EQ(Selected(window, kEyeCombo), 1);
    EXPECT_EQ(app_.settings.EyeTheme, 1);

    // Opening again reuses the window; closing it forgets the handle.
    OpenSettingsWindow(app_);
    EXPECT_EQ(app_.settingsWindow, window);
    // Destroying the window directly, not through the app, must still clear the stored handle and
    // release the panel's font and background.
    DestroyWindow(window);
    EXPECT_EQ(app_.settingsWindow, nullptr);
    EXPECT_FALSE(app_.settingsPanel.font);
    EXPECT_FALSE(app_.settingsPanel.background);
}

// A resize or turn of the pet made with the mouse shows in the open window when it ends,
// also when the system takes the mouse away in the middle.
TEST_F(AppSettingsWindowTest, MouseEditsOfThePetShowWhenTheyEnd) {
    // label is the control that shows the edited value, shown its expected text, and flipped the
    // expected state of the mirror checkbox 2011.
    struct Case {
        const char* what;
        bool resize;
        bool captureLost;
        int label;
        std::wstring shown;
        bool flipped;
    };
    const Case cases[] = {
        {"resize released", true, false, 2007, L"170%", false},
        {"resize, capture lost", true, true, 2007, L"170%", false},
        {"turn released", false, false, 2009, L"45°", false},
        {"turn, capture lost", false, true, 2009, L"45°", false},
    };
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterPetWindowClasses(instance);
    HWND overlay = CreateWindowExW(WS_EX_TOOLWINDOW, kOverlayClassName, L"test", WS_POPUP, 100, 100,
                                   360, 320, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(overlay, nullptr);
    app_.overlayWindow = overlay;
    OpenSettingsWindow(app_);
    HWND window = app_.settingsWindow;
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        // Each case starts from scale 1 and no turn, refreshed into the window, so only ending the
        // pointer mode can make the label show 170% or 45°.
        app_.settings.Scale = 1.0f;
        app_.settings.RotationDegrees = 0.0f;
        RefreshSettingsWindow(app_);
        if (c.resize) {
            // A set resizeCorner, with the new scale, stands for a resize under way; the label
            // should show the scale as it was when the mode ends.
            app_.resizeCorner = 0;
            app_.settings.Scale = 1.7f;
        } else {
            app_.rotating = true;
            // rotateMoved marks a turn that actually moved, so ending it must not mirror; flipped
            // is false in all four cases.
            app_.rotateMoved = true;
            app_.settings.RotationDegrees = 45.0f;
        }
        // The second argument tells whether capture was lost; both paths must update the open
        // window.
        EndPointerModes(app_, c.captureLost);
        wchar_t text[32] = {};
        GetWindowTextW(GetDlgItem(window, c.label), text, 32);
        EXPECT_EQ(std::wstring(text), c.shown) << c.what;
        EXPECT_EQ(IsDlgButtonChecked(window, 2011) == BST_CHECKED, c.flipped) << c.what;
    }
    // A press on the turning handle that never turned mirrors the pet.
    app_.rotating = true;
    app_.rotateMoved = false;
    EndPointerModes(app_, false);
    EXPECT_TRUE(app_.settings.FlipHorizontal);
    EXPECT_EQ(IsDlgButtonChecked(window, 2011), static_cast<UINT>(BST_CHECKED));
    CloseOwnWindows(app_);
    app_.overlayWindow = nullptr;
    DestroyWindow(overlay);
}

TEST_F(AppSettingsWindowTest, TurningAutoHideOffShowsAPetHiddenForAFullScreenProgram) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterPetWindowClasses(instance);
    HWND overlay = CreateWindowExW(WS_EX_TOOLWINDOW, kOverlayClassName, L"test", WS_POPUP, 100, 100,
                                   360, 320, nullptr, nullptr, instance, nullptr);
    ASSERT_NE(overlay, nullptr);
    app_.overlayWindow = overlay;
    app_.settings.AutoHideFullscreen = true;
    // The overlay is never shown here, so it starts hidden exactly as the auto-hide watcher would
    // leave it.
    app_.autoHidden = true;  // as the watcher leaves it behind a full-screen program
    OpenSettingsWindow(app_);
    HWND window = app_.settingsWindow;
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(IsDlgButtonChecked(window, 2022), static_cast<UINT>(BST_CHECKED));
    ASSERT_FALSE(IsWindowVisible(overlay));

    // BM_CLICK toggles the checkbox and sends its notification as a user click would, running the
    // handler that turns auto-hide off and shows the pet.
    SendMessageW(GetDlgItem(window, 2022), BM_CLICK, 0, 0);
    EXPECT_FALSE(app_.settings.AutoHideFullscreen);
    EXPECT_FALSE(app_.autoHidden);
    EXPECT_TRUE(IsWindowVisible(overlay));
    EXPECT_NE(GetForegroundWindow(), overlay) << "shown without taking the focus";

    CloseOwnWindows(app_);
    app_.overlayWindow = nullptr;
    DestroyWindow(overlay);
}

}  // namespace
