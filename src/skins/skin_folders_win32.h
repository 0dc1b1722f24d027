#pragma once

#include <string>

// The folders of imported skins under the user's roaming application data. The base folder
// is resolved to an absolute path once, on first use (at start-up), so an open-file dialog
// that changes the current folder cannot move it.
const std::wstring& SkinBaseFolder();  // ...\Mewlark
std::wstring CatSkinFolder();          // ...\Mewlark\skins
std::wstring KeyboardSkinFolder();     // ...\Mewlark\keyboards

// Create the base folder, then the skin folder; an existing folder counts as success.
bool EnsureCatSkinFolder();
bool EnsureKeyboardSkinFolder();
