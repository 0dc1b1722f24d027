#pragma once
#include "app/pet_app_win32.h"
// The program's own windows, opened from the menu; one of each at a time.
void OpenSettingsWindow(PetApp& app);
void OpenDressingRoom(PetApp& app);
// After a menu choice, an import or anything else that changes settings or skins:
// refresh the settings window's controls (without firing handlers) and repaint the dressing room.
void RefreshOwnWindows(PetApp& app);
bool DressingRoomIsOpen(const PetApp& app);
// At shutdown (overlay WM_DESTROY).
void CloseOwnWindows(PetApp& app);
