#include "skins/skin_folders_win32.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr wchar_t kShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

std::optional<std::wstring> ReadShellAppData() {
    wchar_t value[1024] = {};
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, kShellFolders, L"AppData",
                     RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

void WriteShellAppData(const std::wstring& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"AppData", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

}  // namespace

// Must be the first use of the skin folders in this test program: the base folder is resolved
// once per process. The shell's answer is made to fail (its folder does not exist) and APPDATA
// is removed, so the current folder is the base; an open-file dialog changing the current
// folder later must not move the skins.
TEST(SkinFoldersWin32Test, CurrentFolderFallbackIsResolvedOnceAndAbsolute) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring start =
        std::wstring(temp) + L"mewlark_start_" + std::to_wstring(GetCurrentProcessId());
    const std::wstring later = start + L"_later";
    CreateDirectoryW(start.c_str(), nullptr);
    CreateDirectoryW(later.c_str(), nullptr);
    const std::optional<std::wstring> saved = ReadShellAppData();
    WriteShellAppData(start + L"\\no such folder");
    wchar_t savedVariable[1024] = {};
    const DWORD savedLength = GetEnvironmentVariableW(L"APPDATA", savedVariable, 1024);
    SetEnvironmentVariableW(L"APPDATA", nullptr);
    wchar_t savedCurrent[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, savedCurrent);
    SetCurrentDirectoryW(start.c_str());

    const std::wstring first = CatSkinFolder();
    SetCurrentDirectoryW(later.c_str());
    const std::wstring second = CatSkinFolder();
    const bool ensured = EnsureCatSkinFolder();

    SetCurrentDirectoryW(savedCurrent);
    if (savedLength > 0) SetEnvironmentVariableW(L"APPDATA", savedVariable);
    WriteShellAppData(saved.value_or(L"%USERPROFILE%\\AppData\\Roaming"));

    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(start.c_str(), MAX_PATH, full, nullptr);
    EXPECT_EQ(first, std::wstring(full) + L"\\Mewlark\\skins");
    EXPECT_EQ(second, first);
    EXPECT_EQ(KeyboardSkinFolder(), std::wstring(full) + L"\\Mewlark\\keyboards");
    EXPECT_TRUE(ensured);
    EXPECT_NE(GetFileAttributesW(first.c_str()), INVALID_FILE_ATTRIBUTES);
    RemoveDirectoryW(first.c_str());
    RemoveDirectoryW((start + L"\\Mewlark").c_str());
    RemoveDirectoryW(start.c_str());
    RemoveDirectoryW(later.c_str());
}
