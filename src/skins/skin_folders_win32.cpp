/*
 * Resolves the skin folders from the Windows shell, the APPDATA variable and the current folder,
 * and creates them on demand. The base folder is computed once, by the first call to
 * SkinBaseFolder. Every folder path is built from that cached value.
 */
#include "skins/skin_folders_win32.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "skins/skin_folders.h"

namespace {

std::wstring ShellAppDataFolder() {
    wchar_t path[MAX_PATH] = {};
    // Any failure yields an empty string, which passes the choice on to the APPDATA variable.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) {
        return {};
    }
    return path;
}

std::wstring AppDataVariable() {
    const DWORD needed = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (needed == 0) return {};
    // needed counts the terminating null, and a successful second call returns the length without
    // it, which is below needed. A larger result means the variable grew between the calls, and
    // the value is dropped as empty.
    std::wstring value(needed, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", value.data(), needed);
    value.resize(length < needed ? length : 0);
    return value;
}

// The current folder as an absolute path, read once so later changes do not move the skins.
std::wstring AbsoluteCurrentFolder() {
    const DWORD needed = GetFullPathNameW(L".", 0, nullptr, nullptr);
    if (needed == 0) return L".";
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(L".", needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return L".";
    full.resize(length);
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    return full;
}

bool CreateFolder(const std::wstring& folder) {
    // An existing folder counts as created.
    return CreateDirectoryW(folder.c_str(), nullptr) != FALSE ||
           GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

const std::wstring& SkinBaseFolder() {
    // A function-local static is initialised once, on the first call, and later calls return the
    // same string.
    static const std::wstring base =
        ChooseSkinBaseFolder(ShellAppDataFolder(), AppDataVariable(), AbsoluteCurrentFolder());
    return base;
}

std::wstring CatSkinFolder() {
    return CatSkinFolderIn(SkinBaseFolder());
}

std::wstring KeyboardSkinFolder() {
    return KeyboardSkinFolderIn(SkinBaseFolder());
}

bool EnsureCatSkinFolder() {
    // The subfolder is attempted only after the base folder exists.
    return CreateFolder(SkinBaseFolder()) && CreateFolder(CatSkinFolder());
}

bool EnsureKeyboardSkinFolder() {
    return CreateFolder(SkinBaseFolder()) && CreateFolder(KeyboardSkinFolder());
}
