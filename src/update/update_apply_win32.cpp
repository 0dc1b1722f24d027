/*
 * Runs at the start of a launched copy to carry out a pending self-update. The command-line
 * switches may first name a file to delete. An apply request that MayApply approves, judged
 * against this process's path, temporary folder, id and the named process's image, signals the old
 * instance and waits for it to exit. This program is then copied over the target, or over a
 * per-user install path, and the copy is launched to take over and delete this file. True only
 * when that launch started.
 */
#include "update/update_apply_win32.h"

#include <windows.h>

#include <vector>

#include "update/program_files_win32.h"
#include "update/update_files.h"

namespace {

constexpr int kCleanupTries = 10;
constexpr DWORD kCleanupPauseMs = 150;
constexpr DWORD kOldInstanceWaitMs = 12000;
constexpr int kReplaceTries = 20;
constexpr DWORD kReplacePauseMs = 250;
constexpr DWORD kLongestPath = 32768;

// Up to 10 tries with 150 ms between them, about 1.5 s, since the file may still be held by a
// process that is ending. A file or folder that is already gone ends the loop at once.
void DeleteWithRetries(const std::wstring& path) {
    for (int i = 0; i < kCleanupTries; ++i) {
        if (DeleteFileW(path.c_str())) return;
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
        Sleep(kCleanupPauseMs);
    }
}

std::wstring ImagePathOf(HANDLE process) {
    std::vector<wchar_t> buffer(kLongestPath);
    DWORD size = kLongestPath;
    // On success size comes back as the length without the null. On failure the image stays empty,
    // and MayApply receives it that way.
    if (!QueryFullProcessImageNameW(process, 0, buffer.data(), &size)) return {};
    return std::wstring(buffer.data(), size);
}

// Tells the old instance that this process has it in hand, so it may end.
void SignalHandover(DWORD oldProcessId) {
    const KernelHandle event(
        OpenEventW(EVENT_MODIFY_STATE, FALSE, HandoverEventName(oldProcessId).c_str()));
    // When the event cannot be opened nothing is signalled, and the wait below runs until the old
    // process exits or the timeout.
    if (event) SetEvent(event.Get());
}

bool ReplaceWithRetries(const std::wstring& source, const std::wstring& target) {
    for (int i = 0; i < kReplaceTries; ++i) {
        // Up to 20 tries with 250 ms pauses between them, about 4.75 s, while the old instance may
        // still hold the target.
        if (i > 0) Sleep(kReplacePauseMs);
        if (ReplaceFileWithCopy(source, target)) return true;
    }
    return false;
}

// LOCALAPPDATA\Programs\Mewlark\Mewlark.exe, its folders made; empty without LOCALAPPDATA.
std::wstring PerUserInstallPath() {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH);
    // A size of MAX_PATH or more is the size the value would need, so the value did not fit.
    // Folder creation errors are ignored because an existing folder also fails; the copy shows any
    // real failure.
    if (size == 0 || size >= MAX_PATH) return {};
    std::wstring folder = std::wstring(buffer, size) + L"\\Programs";
    CreateDirectoryW(folder.c_str(), nullptr);
    folder += L"\\Mewlark";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\Mewlark.exe";
}

}  // namespace

bool ApplyPendingUpdate(const std::vector<std::wstring>& arguments) {
    const UpdateSwitches switches = ParseUpdateSwitches(arguments);
    UpdateSelf self{OwnProgramPath(), TemporaryFolder(), GetCurrentProcessId(), L""};
    // This cleanup runs on every start that MayCleanUp approves, with or without an apply request.
    if (MayCleanUp(switches, self)) DeleteWithRetries(switches.cleanupPath);
    if (!switches.apply) return false;

    KernelHandle oldInstance;
    // Only a different process is opened. An id of 0 or this process's own id leaves oldInstance
    // and the image empty.
    if (switches.processId != 0 && switches.processId != self.ownProcessId) {
        oldInstance.Reset(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                      switches.processId));
        if (oldInstance) self.namedProcessImage = ImagePathOf(oldInstance.Get());
    }
    // Only a real update tells the named process to go: anything else starts as usual and
    // leaves that process running.
    if (!MayApply(switches, self)) return false;
    SignalHandover(switches.processId);
    // With an empty handle the wait fails at once; otherwise it waits up to 12 s for the old
    // instance to exit.
    WaitForSingleObject(oldInstance.Get(), kOldInstanceWaitMs);

    std::wstring launchTarget = switches.target;
    // When the target cannot be replaced, the per-user install path is used instead, and it gets a
    // single try.
    if (!ReplaceWithRetries(self.ownPath, launchTarget)) {
        launchTarget = PerUserInstallPath();
        if (launchTarget.empty() || !ReplaceFileWithCopy(self.ownPath, launchTarget)) return false;
    }
    // A launch that fails leaves this process to run as the pet: never no pet at all.
    return static_cast<bool>(
        LaunchProgram(launchTarget, L"--takeover --cleanup-update \"" + self.ownPath + L"\""));
}
