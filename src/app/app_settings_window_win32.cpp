#include "app/app_windows_win32.h"

// Placeholder until the settings window is built.

void OpenSettingsWindow(PetApp&) {}

void RefreshSettingsWindow(PetApp&) {}
