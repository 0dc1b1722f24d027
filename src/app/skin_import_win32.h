#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "app/pet_app_win32.h"
#include "skins/skin_library.h"

// Rebuild a library from its folder; a missing folder gives an empty library.
void LoadCatLibrary(PetApp& app);
void LoadKeyboardLibrary(PetApp& app);

// Sets the import status and repaints the dressing room when it is open.
void SetImportStatus(PetApp& app, std::wstring text, ImportStatusKind kind);

// Whether the dressing room window exists and is shown now.
bool DressingRoomOpen(const PetApp& app);

// The user-facing imports: store the file, wear it, report. With the dressing room open the
// report goes to the import status; otherwise a balloon on success, a message box on failure.
void ImportCatSkinFile(PetApp& app, const std::wstring& path, bool dressingRoomOpen);
void ImportKeyboardSkinFile(PetApp& app, const std::wstring& path, bool dressingRoomOpen);

// A drop of files on the pet or the dressing room: the first 16 files are routed by kind, the
// rest ignored; releases the drop handle.
void DropFiles(PetApp& app, HDROP drop, bool dressingRoomOpen);

// Open-file dialogs (comdlg32 loaded at run time). The cat skin dialog is owned by the
// dressing room, the keyboard skin dialog by the tray owner window.
void ChooseCatSkinFile(PetApp& app, bool dressingRoomOpen);
void ChooseKeyboardSkinFile(PetApp& app, bool dressingRoomOpen);
