#pragma once

// Tests that need a settings key nobody may read set its access list here.

#include <windows.h>
#include <sddl.h>

#include "base/handles_win32.h"
#include "settings/settings_store_win32.h"

// Sets the settings key's access list from a security descriptor string.
inline bool SetSettingsKeyAccess(const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return false;
    RegistryKey key;
    LSTATUS rc = RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKeyPath, 0, WRITE_DAC, key.Out());
    if (rc == ERROR_SUCCESS)
        rc = RegSetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, descriptor);
    LocalFree(descriptor);
    return rc == ERROR_SUCCESS;
}
