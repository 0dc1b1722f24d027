/*
 * Provides the file and process steps of the self-update. It finds this program and the temporary
 * folder, and writes a downloaded program to a new file that is then held open and verified. It
 * also replaces a file through a flushed temporary copy, starts a process and names the handover
 * event. WriteNewHeldFile relies on WriteAll and ReadsBackAs, which move data in chunks of at most
 * 1 MiB.
 */
#include "update/program_files_win32.h"

#include <algorithm>
#include <vector>

#include "update/update_files.h"

namespace {

// At most 1 MiB goes to each WriteFile or ReadFile call, so each length fits in a DWORD whatever
// the total size.
constexpr DWORD kWriteChunk = 1 << 20;

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), kWriteChunk));
        DWORD written = 0;
        // A short write counts as a failure and is not retried.
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written != chunk) {
            return false;
        }
        bytes.remove_prefix(chunk);
    }
    return true;
}

bool ReadsBackAs(HANDLE file, std::string_view bytes) {
    LARGE_INTEGER size{};
    // A size mismatch is rejected before reading. The loop then compares data of equal length from
    // the start of the freshly opened handle.
    if (!GetFileSizeEx(file, &size) || static_cast<ULONGLONG>(size.QuadPart) != bytes.size()) {
        return false;
    }
    std::vector<char> buffer(kWriteChunk);
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), kWriteChunk));
        DWORD read = 0;
        if (!ReadFile(file, buffer.data(), chunk, &read, nullptr) || read != chunk ||
            bytes.substr(0, chunk) != std::string_view(buffer.data(), chunk)) {
            return false;
        }
        bytes.remove_prefix(chunk);
    }
    return true;
}

bool Flush(const std::wstring& path) {
    // The file is reopened by path because CopyFileW gives no handle to flush. With sharing 0,
    // this open fails while anyone else has the file open.
    const KernelHandle file = OwnFile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && FlushFileBuffers(file.Get());
}

}  // namespace

std::wstring OwnProgramPath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        // GetModuleFileNameW returns the buffer size when it cuts the path, so a smaller result is
        // the whole path. Otherwise the buffer doubles: 260, 520 and so on up to 33280. If even
        // that is cut, the result is empty.
        const DWORD size =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (size == 0) return {};
        if (size < buffer.size()) return std::wstring(buffer.data(), size);
        if (buffer.size() >= 32768) return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring TemporaryFolder() {
    wchar_t buffer[MAX_PATH + 1] = {};
    const DWORD size = GetTempPathW(MAX_PATH + 1, buffer);
    // On success GetTempPathW returns the length without the null; when the buffer is too small it
    // returns the size needed. Zero or anything above MAX_PATH gives empty.
    return size == 0 || size > MAX_PATH ? std::wstring() : std::wstring(buffer, size);
}

KernelHandle WriteNewHeldFile(const std::wstring& path, std::string_view bytes) {
    // Any file already at the path is removed first, because CREATE_NEW below fails when anything
    // exists there.
    DeleteFileW(path.c_str());
    {
        // The writing handle lives only in this block. It must be closed before the reopen below,
        // which its share mode of 0 would otherwise refuse.
        KernelHandle file = OwnFile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                                FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return {};
        if (!WriteAll(file.Get(), bytes) || !FlushFileBuffers(file.Get())) {
            file.Reset();
            DeleteFileW(path.c_str());
            return {};
        }
    }
    // Reading only: the loader must still be able to open it; sharing only reads keeps every
    // writer and every delete out until this handle goes.
    KernelHandle held = OwnFile(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // The read-back goes through the new handle, so the check covers what is actually on disk. On
    // a mismatch the handle is released before the delete so it does not block it.
    if (!held || !ReadsBackAs(held.Get(), bytes)) {
        held.Reset();
        DeleteFileW(path.c_str());
        return {};
    }
    return held;
}

bool ReplaceFileWithCopy(const std::wstring& source, const std::wstring& target) {
    // The temporary copy sits beside the target so the last step is a rename that replaces it. A
    // stale ".tmp" is overwritten, because CopyFileW is told not to fail when it exists.
    const std::wstring temporary = target + L".tmp";
    if (CopyFileW(source.c_str(), temporary.c_str(), FALSE) && Flush(temporary) &&
        MoveFileExW(temporary.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    DeleteFileW(temporary.c_str());
    return false;
}

KernelHandle LaunchProgram(const std::wstring& path, const std::wstring& arguments) {
    // The path is quoted so spaces in it do not split the command line. CreateProcessW may write
    // into its command-line argument, hence the mutable buffer.
    std::wstring commandLine = L"\"" + path + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return {};
    }
    // The thread handle is closed at once; only the process handle is handed back, owned by the
    // KernelHandle.
    CloseHandle(process.hThread);
    return KernelHandle(process.hProcess);
}

std::wstring HandoverEventName(DWORD oldProcessId) {
    // The old process id in the name gives each old instance its own event in the session's Local
    // namespace.
    return L"Local\\MewlarkUpdateHandover-" + std::to_wstring(oldProcessId);
}
