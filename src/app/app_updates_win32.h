#pragma once
#include "app/pet_app_win32.h"
// The update item of the context menu.
void StartManualUpdateCheck(PetApp& app);
void StartUpdateDownload(PetApp& app);
