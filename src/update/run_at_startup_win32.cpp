/*
 * Connects the Run-entry rules to the registry. RegistryRunEntry builds a store whose callbacks
 * act on the current user's Run key. Each public function builds a fresh store and hands it, with
 * the quoted module path where needed, to the rules.
 */
#include "update/run_at_startup_win32.h"

#include <windows.h>

#include <vector>

#include "base/handles_win32.h"
#include "update/run_at_startup.h"

namespace {

RunEntryStore RegistryRunEntry() {
    RunEntryStore store;
    store.valueBytes = [] {
        DWORD size = 0;
        // Without a data buffer the call returns only the size in bytes; RRF_RT_ANY accepts any
        // value type. A present but empty value reports 0 and so counts as absent.
        const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName,
                                            RRF_RT_ANY | RRF_NOEXPAND, nullptr, nullptr, &size);
        return status == ERROR_SUCCESS ? static_cast<std::size_t>(size) : std::size_t{0};
    };
    store.write = [](const std::wstring& quoted) {
        RegistryKey key;
        // RegCreateKeyExW also creates the Run key when it does not exist, so a first write can
        // succeed.
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                            key.Out(), nullptr) != ERROR_SUCCESS)
            return false;
        // The terminating null is part of the stored text.
        const DWORD bytes = static_cast<DWORD>((quoted.size() + 1) * sizeof(wchar_t));
        // For example, a quoted path of 10 characters stores (10 + 1) * 2 = 22 bytes.
        return RegSetValueExW(key.Get(), kRunValueName, 0, REG_SZ,
                              reinterpret_cast<const BYTE*>(quoted.c_str()),
                              bytes) == ERROR_SUCCESS;
    };
    store.remove = [] {
        RegistryKey key;
        // Opening with create means that a missing key is created empty here, and the delete then
        // reports Missing.
        const LSTATUS opened = RegCreateKeyExW(HKEY_CURRENT_USER, kRunKeyPath, 0, nullptr, 0,
                                               KEY_SET_VALUE, nullptr, key.Out(), nullptr);
        if (opened != ERROR_SUCCESS) return RunValueRemoval::Failed;
        const LSTATUS status = RegDeleteValueW(key.Get(), kRunValueName);
        if (status == ERROR_SUCCESS) return RunValueRemoval::Removed;
        return status == ERROR_FILE_NOT_FOUND ? RunValueRemoval::Missing : RunValueRemoval::Failed;
    };
    return store;
}

}  // namespace

std::wstring ProgramModulePath() {
    // One more than the entry holds: a filled buffer means a cut path, which is refused.
    std::vector<wchar_t> buffer(kMaxProgramPathChars + 2, L'\0');
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // The buffer holds 521 characters. A longer path is cut and returns 521, which is refused, so
    // a cut path never reaches the entry.
    if (length == 0 || length >= buffer.size()) return {};
    return std::wstring(buffer.data(), length);
}

std::wstring QuotedProgramPath() {
    return QuotePath(ProgramModulePath());
}

bool IsRunAtStartup() {
    return RunEntryPresent(RegistryRunEntry());
}

bool SetRunAtStartup(bool on) {
    // Only turning the entry on needs the path, so turning it off never looks up the module.
    return SetRunEntry(RegistryRunEntry(), on, on ? QuotedProgramPath() : std::wstring());
}

void RefreshRunAtStartup() {
    RefreshRunEntry(RegistryRunEntry(), QuotedProgramPath());
}
