#include "app/app_updates_win32.h"

// Placeholder: the update check and the self-update replace this file.

void StartManualUpdateCheck(PetApp&) {}

void StartUpdateDownload(PetApp&) {}
