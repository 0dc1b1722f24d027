#pragma once

#include "app/pet_app_win32.h"

// Registers the tray icon for the tray-owner window (the overlay when there is none), drawing
// its image on first use; again after the shell restarts its task bar.
bool AddTrayIcon(PetApp& app);

// Deletes the tray icon and destroys its image; at exit.
void RemoveTrayIcon(PetApp& app);
