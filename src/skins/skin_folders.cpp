/*
 * Picks the folder imported skins live under, and names its two skin subfolders.
 */
#include "skins/skin_folders.h"

namespace {

constexpr std::wstring_view kBaseName = L"\\Mewlark";

}  // namespace

std::wstring ChooseSkinBaseFolder(std::wstring_view shellFolder, std::wstring_view appDataVariable,
                                  std::wstring_view currentFolder) {
    std::wstring base;
    // The first usable source wins, and an APPDATA value must also be shorter than the limit. An
    // empty current folder becomes ".", so all-empty inputs give "." followed by the base name.
    if (!shellFolder.empty()) {
        base = shellFolder;
    } else if (!appDataVariable.empty() && appDataVariable.size() < kAppDataVariableLimit) {
        base = appDataVariable;
    } else {
        base = currentFolder.empty() ? std::wstring_view(L".") : currentFolder;
    }
    return base + std::wstring(kBaseName);
}

std::wstring CatSkinFolderIn(std::wstring_view baseFolder) {
    return std::wstring(baseFolder) + L"\\skins";
}

std::wstring KeyboardSkinFolderIn(std::wstring_view baseFolder) {
    return std::wstring(baseFolder) + L"\\keyboards";
}
