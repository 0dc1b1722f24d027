#include "app/app_windows_win32.h"

// Placeholder until the dressing room is built.

void OpenDressingRoom(PetApp&) {}
