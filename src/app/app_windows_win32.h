#pragma once
#include "app/pet_app_win32.h"
// The program's own windows, opened from the menu; one of each at a time.
// The settings window lives in app_settings_window_win32.cpp, the dressing room in
// app_dressing_room_win32.cpp.
void OpenSettingsWindow(PetApp& app);
void OpenDressingRoom(PetApp& app);
// Sets every control of an open settings window from the settings, without firing handlers.
void RefreshSettingsWindow(PetApp& app);
// After a menu choice, an import or anything else that changes settings or skins:
// refresh the settings window's controls (without firing handlers) and repaint the dressing room.
void RefreshOwnWindows(PetApp& app);
// At shutdown (overlay WM_DESTROY).
void CloseOwnWindows(PetApp& app);
