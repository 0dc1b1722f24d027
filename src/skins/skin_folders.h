#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// An APPDATA value this long or longer is not used as the base folder.
inline constexpr std::size_t kAppDataVariableLimit = 260;

// The base folder of imported skins: the shell's roaming application-data folder, else the
// APPDATA variable when it is usable, else the current folder; each followed by "\Mewlark".
// currentFolder must already be absolute, so the result does not follow later changes of
// the process's current folder.
std::wstring ChooseSkinBaseFolder(std::wstring_view shellFolder, std::wstring_view appDataVariable,
                                  std::wstring_view currentFolder);

std::wstring CatSkinFolderIn(std::wstring_view baseFolder);       // + "\skins"
std::wstring KeyboardSkinFolderIn(std::wstring_view baseFolder);  // + "\keyboards"
