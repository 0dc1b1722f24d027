/*
 * Reads the elevation flag of this process's token, and starts this program's module again through
 * the shell's "runas" verb, which raises the elevation prompt.
 */
#include "update/elevation_win32.h"

#include <windows.h>
#include <shellapi.h>

#include "base/handles_win32.h"
#include "update/run_at_startup_win32.h"

bool ProcessElevated() {
    KernelHandle token;
    // A token that cannot be opened or queried is reported as not elevated.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, token.Out())) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool ok =
        GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof(elevation), &size) != 0;
    return ok && elevation.TokenIsElevated != 0;
}

bool RelaunchElevated(const wchar_t* arguments) {
    const std::wstring path = ProgramModulePath();
    if (path.empty()) return false;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // SEE_MASK_NOASYNC makes ShellExecuteExW finish the launch before it returns.
    info.fMask = SEE_MASK_NOASYNC;
    info.lpVerb = L"runas";
    info.lpFile = path.c_str();
    info.lpParameters = arguments;
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
}
