/*
 * Refreshes or closes the settings window and the dressing room together; closing nulls both
 * handles after DestroyWindow, whatever their closed callbacks did.
 */
#include "app/app_windows_win32.h"

void RefreshOwnWindows(PetApp& app) {
    RefreshSettingsWindow(app);
    if (app.dressingRoomWindow != nullptr) InvalidateRect(app.dressingRoomWindow, nullptr, FALSE);
}

void CloseOwnWindows(PetApp& app) {
    if (app.settingsWindow != nullptr) DestroyWindow(app.settingsWindow);
    if (app.dressingRoomWindow != nullptr) DestroyWindow(app.dressingRoomWindow);
    app.settingsWindow = nullptr;
    app.dressingRoomWindow = nullptr;
}
