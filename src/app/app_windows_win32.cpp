#include "app/app_windows_win32.h"

// Placeholder: the settings window and the dressing room replace this file.

void OpenSettingsWindow(PetApp&) {}

void OpenDressingRoom(PetApp&) {}

void RefreshOwnWindows(PetApp&) {}

bool DressingRoomIsOpen(const PetApp&) {
    return false;
}

void CloseOwnWindows(PetApp&) {}
