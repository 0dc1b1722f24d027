#pragma once

// The update threads' results on the user-interface thread, and the check after start-up.

#include <memory>

#include "app/pet_app_win32.h"
#include "update/update_results.h"

inline constexpr DWORD kStartupUpdateCheckDelayMs = 2500;

void StartAutomaticUpdateCheck(PetApp& app);

// Records a newer version and shows the check's dialogs.
void ReceiveUpdateCheckResult(PetApp& app, std::unique_ptr<UpdateCheckResult> result);

// Hands over to a good download, or offers the download page.
void ReceiveDownloadResult(PetApp& app, std::unique_ptr<DownloadResult> result);
