/*
 * Shows the right-click context menu and carries out the chosen command. OpenContextMenu takes a
 * snapshot of the app as a ContextMenuState and lets ShowContextMenu build and run the menu from
 * it. It then passes the returned MenuCommand to Execute, which changes settings, windows or the
 * pet. Unless the command quit the app, the program's own windows are refreshed afterwards.
 */
#include <windows.h>

#include <string>
#include <vector>

#include "app/app_updates_win32.h"
#include "app/app_window_win32.h"
#include "app/app_windows_win32.h"
#include "app/foreground_watcher_win32.h"
#include "app/monotonic_clock.h"
#include "base/version.h"
#include "settings/settings_store_win32.h"
#include "skins/skin_folders_win32.h"
#include "ui/context_menu.h"
#include "ui/context_menu_win32.h"
#include "ui/skin_workshop_win32.h"
#include "update/elevation.h"
#include "update/elevation_win32.h"

namespace {

std::u16string Utf16(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

// Copies everything the menu shows or offers into one value, so the menu code never reads PetApp;
// whether the elevated-restart item is offered also depends on the current time, through
// OfferElevatedRestart.
ContextMenuState MenuStateOf(const PetApp& app) {
    ContextMenuState state;
    state.english = app.settings.LanguageEnglish;
    state.rawInputActive = app.input.rawInputRegistered;
    state.offerElevatedRestart =
        OfferElevatedRestart(app.elevated, app.foregroundElevatedAt, MonotonicSeconds());
    state.keyPresses = app.input.keyPressCount;
    state.keysPerMinute = KeysPerMinute(app.input);
    state.pets = app.pet.petCount;
    state.petShown = app.petShown;
    state.editMode = app.settings.editMode;
    state.coatTheme = app.settings.CoatTheme;
    state.catSkins.reserve(app.catLibrary.skins.size());
    for (const CatSkin& skin : app.catLibrary.skins) state.catSkins.push_back({skin.id, skin.name});
    state.customSkin = app.settings.CustomSkin;
    state.versionText = kVersionText;
    state.updateVersionTag = Utf16(app.updateVersionTag);
    state.updateDownloading = app.updateDownloading;
    return state;
}

void TogglePetShown(PetApp& app) {
    app.petShown = !app.petShown;
    // Cleared before waking, because WakePetWindow does nothing while autoHidden is set; a pet
    // hidden by hand is hidden whatever autoHidden said.
    app.autoHidden = false;
    if (app.petShown) {
        WakePetWindow(app, MonotonicSeconds());
    } else {
        SleepPetWindow(app);
    }
}

// Coats outside 0..kBuiltinCoatCount-1 are ignored; a valid coat also takes its matching eye theme
// from kCoatEyeThemes and drops any custom skin before saving.
void WearCoat(PetApp& app, std::int32_t coat) {
    if (coat < 0 || coat >= kBuiltinCoatCount) return;
    app.settings.CoatTheme = coat;
    app.settings.EyeTheme = kCoatEyeThemes[coat];
    app.settings.CustomSkin.clear();
    SaveSettings(app.settings);
}

// An index past the library (it may have been reloaded meanwhile) is ignored.
void WearSkin(PetApp& app, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= app.catLibrary.skins.size()) return;
    app.settings.CustomSkin = app.catLibrary.skins[static_cast<std::size_t>(index)].id;
    SaveSettings(app.settings);
}

// True when the app quits.
bool Execute(PetApp& app, const MenuCommand& command) {
    switch (command.action) {
        case MenuAction::RestartElevated:
            // If the elevated relaunch fails, this instance keeps running and the windows are
            // refreshed as after any other command.
            if (!RelaunchElevated(kElevatedRelaunchArguments)) return false;
            QuitApp(app);
            return true;
        case MenuAction::TogglePetShown:
            TogglePetShown(app);
            break;
        case MenuAction::ToggleEditMode:
            // Edit mode is flipped without SaveSettings, unlike coats and skins.
            app.settings.editMode = !app.settings.editMode;
            break;
        case MenuAction::WearCoat:
            WearCoat(app, command.index);
            break;
        case MenuAction::WearSkin:
            WearSkin(app, command.index);
            break;
        case MenuAction::OpenSkinWorkshop:
            OpenSkinWorkshop(SkinBaseFolder());
            break;
        case MenuAction::OpenSettings:
            OpenSettingsWindow(app);
            break;
        case MenuAction::OpenDressingRoom:
            OpenDressingRoom(app);
            break;
        case MenuAction::CheckForUpdates:
            StartManualUpdateCheck(app);
            break;
        case MenuAction::DownloadUpdate:
            StartUpdateDownload(app);
            break;
        case MenuAction::Quit:
            QuitApp(app);
            return true;
        case MenuAction::None:
            break;
    }
    return false;
}

}  // namespace

void OpenContextMenu(PetApp& app, POINT at) {
    // The menu needs an owner window: the tray owner when one exists, otherwise the overlay.
    HWND owner = app.trayOwnerWindow != nullptr ? app.trayOwnerWindow : app.overlayWindow;
    const MenuCommand command = ShowContextMenu(owner, at, ContextMenuEntries(MenuStateOf(app)));
    if (Execute(app, command)) return;
    // Also after a dismissed menu: what the menu showed may have changed meanwhile.
    RefreshOwnWindows(app);
}
