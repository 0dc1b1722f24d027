/*
 * Runs the settings window. OpenSettingsWindow creates it once, with host callbacks that hold a
 * pointer to the PetApp, and RefreshSettingsWindow fills its controls from the current settings.
 * Each change the user makes goes through ApplyPanelChange, which edits the settings and returns a
 * PanelEffect of follow-up flags. CarryOut then acts on each set flag in a fixed order, saving
 * first.
 */
#include "app/app_windows_win32.h"

#include <shellapi.h>

#include <string>

#include "app/foreground_watcher_win32.h"
#include "app/monotonic_clock.h"
#include "app/presentation_win32.h"
#include "app/skin_import_win32.h"
#include "settings/settings_store_win32.h"
#include "skins/skin_folders_win32.h"
#include "ui/settings_panel.h"
#include "ui/settings_window_win32.h"
#include "ui/tray_balloon_win32.h"
#include "update/elevation.h"
#include "update/elevation_win32.h"
#include "update/run_at_startup_win32.h"

namespace {

constexpr wchar_t kClickThroughTitle[] = L"Mewlark 已开启完全鼠标穿透";
constexpr wchar_t kClickThroughText[] =
    L"取消方式：按 Ctrl+Alt+Shift+P，或按住 Alt 键右键小猫，或点右下角托盘图标";

// ensure runs before the shell is asked to open the folder, so a folder not made yet is created
// first; neither result is used.
void OpenFolder(bool (*ensure)(), const std::wstring& folder) {
    ensure();
    ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// The window says what changed; the settings change here and the rest of the program follows.
void CarryOut(PetApp& app, const PanelEffect& effect) {
    if (effect.Has(kFollowSave)) SaveSettings(app.settings);
    // The box then shows what the Run key holds, also when writing it failed.
    if (effect.Has(kFollowSetRunAtStartup)) SetRunAtStartup(effect.runAtStartup);
    if (effect.Has(kFollowApplyCaptureMode)) ApplyCaptureMode(app);
    if (effect.Has(kFollowPlaceWindow)) PlacePetWindow(app, false, true);
    if (effect.Has(kFollowResizeAboutBottom)) PlacePetWindow(app, true, true);
    // Only a pet that was auto-hidden is woken; the flag is cleared first because WakePetWindow
    // does nothing while it is still set.
    if (effect.Has(kFollowShowAutoHidden) && app.autoHidden) {
        app.autoHidden = false;
        WakePetWindow(app, MonotonicSeconds());
    }
    if (effect.Has(kFollowClickThroughNotice))
        ShowTrayBalloon(app.trayData.hWnd, kClickThroughTitle, kClickThroughText);
    if (effect.Has(kFollowRepaintDressingRoom) && app.dressingRoomWindow != nullptr)
        InvalidateRect(app.dressingRoomWindow, nullptr, FALSE);
    if (effect.Has(kFollowRefreshPanel)) RefreshSettingsWindow(app);
    if (effect.Has(kFollowOpenDressingRoom)) OpenDressingRoom(app);
    if (effect.Has(kFollowChooseKeyboardSkin)) ChooseKeyboardSkinFile(app, DressingRoomOpen(app));
    if (effect.Has(kFollowOpenCatSkinFolder)) OpenFolder(EnsureCatSkinFolder, CatSkinFolder());
    if (effect.Has(kFollowOpenKeyboardSkinFolder))
        OpenFolder(EnsureKeyboardSkinFolder, KeyboardSkinFolder());
    if (effect.Has(kFollowRebuildPanel) && app.settingsWindow != nullptr)
        PostSettingsRebuild(app.settingsWindow);
    // Quitting destroys this window, which is still inside a control's notification: the quit
    // goes through the message queue.
    if (effect.Has(kFollowRestartElevated) && !app.elevated &&
        RelaunchElevated(kElevatedRelaunchArguments)) {
        PostMessageW(app.trayOwnerWindow != nullptr ? app.trayOwnerWindow : app.overlayWindow,
                     WM_PET_TAKEOVER, 0, 0);
    }
}

// OpenSettingsWindow builds a new window only when app.settingsWindow is null; the host's closed
// callback is what clears it after DestroyWindow.
void Rebuild(PetApp& app) {
    if (app.settingsWindow != nullptr) DestroyWindow(app.settingsWindow);
    OpenSettingsWindow(app);
}

}  // namespace

void OpenSettingsWindow(PetApp& app) {
    if (app.settingsWindow == nullptr) {
        // The callbacks capture a raw pointer to the app, so the app must outlive the window; they
        // are set again for every new window.
        PetApp* owner = &app;
        // Each control change is applied to the live settings together with both libraries and the
        // elevation state, and its PanelEffect is carried out at once.
        app.settingsPanel.host.changed = [owner](const PanelChange& change) {
            CarryOut(*owner, ApplyPanelChange(owner->settings, change, owner->catLibrary,
                                              owner->keyboardLibrary, owner->elevated));
        };
        app.settingsPanel.host.rebuild = [owner] { Rebuild(*owner); };
        app.settingsPanel.host.closed = [owner] { owner->settingsWindow = nullptr; };
        app.settingsWindow =
            CreateSettingsWindow(app.settingsPanel, app.settings.LanguageEnglish, app.elevated);
        // On failure the callbacks stay installed but nothing is shown; the next call tries to
        // create the window again.
        if (app.settingsWindow == nullptr) return;
    }
    RefreshSettingsWindow(app);
    ShowWindow(app.settingsWindow, SW_SHOWNORMAL);
    SetForegroundWindow(app.settingsWindow);
}

void RefreshSettingsWindow(PetApp& app) {
    if (app.settingsWindow == nullptr) return;
    // The keyboard library is reloaded before each fill, so the panel lists what
    // LoadKeyboardLibrary finds now; with no window open, both steps are skipped.
    LoadKeyboardLibrary(app);
    FillSettingsWindow(app.settingsWindow, app.settingsPanel,
                       PanelValuesFor(app.settings, app.catLibrary, app.keyboardLibrary,
                                      IsRunAtStartup(), app.elevated));
}
