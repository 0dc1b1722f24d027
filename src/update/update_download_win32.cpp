/*
 * Downloads the replacement program on a detached thread. The thread fetches the program over
 * HTTPS and keeps it only when CheckProgramImage reports it runnable. It writes the program beside
 * the running one or, when that write fails, into the temporary folder, keeping the written file's
 * handle open. That handle travels in the posted DownloadResult's shared_ptr and is closed with
 * CloseHandle when the last owner lets go.
 */
#include "update/update_download_win32.h"

#include <memory>
#include <system_error>
#include <thread>

#include "update/download_body.h"
#include "update/https_client_win32.h"
#include "update/program_files_win32.h"
#include "update/program_image.h"
#include "update/update_files.h"
#include "update/update_host.h"
#include "update/update_results.h"

namespace {

constexpr HttpsTimeouts kDownloadTimeouts{10000, 10000, 30000, 60000};
constexpr HttpsLimits kProgramLimits{kProgramCap, true, kProgramDeadlineMs};

void FillDownloadResult(DownloadResult& result) {
    const std::wstring programPath = OwnProgramPath();
    if (programPath.empty()) return;
    std::string program;
    {
        const HttpsConnection connection(kUpdateHost, kUpdatePort, kDownloadTimeouts);
        HttpsResponse response = connection.Get(kProgramPath, kProgramLimits);
        // A response that is not ok leaves result.ok false, and nothing is written.
        if (!response.ok) return;
        program = std::move(response.body);
    }
    if (CheckProgramImage(program) != ProgramImageCheck::Runnable) return;
    // The path beside the program is tried first; the temporary folder is tried only when that
    // write yields no handle.
    for (const std::wstring& path :
         {DownloadPathFor(programPath), TempUpdatePath(TemporaryFolder())}) {
        KernelHandle held = WriteNewHeldFile(path, program);
        if (!held) continue;
        result.ok = true;
        result.downloadedPath = path;
        result.currentPath = programPath;
        // The raw handle moves into the shared_ptr, which later closes it with CloseHandle.
        result.heldFile = std::shared_ptr<void>(held.Release(), CloseHandle);
        return;
    }
}

void RunDownload(HWND window, UINT message) {
    auto result = std::make_unique<DownloadResult>();
    FillDownloadResult(*result);
    if (PostMessageW(window, message, 0, reinterpret_cast<LPARAM>(result.get()))) {
        (void)result.release();
    }
    // Unposted, the result goes here and with it the file it held; a written file is then
    // left for no one, so it goes too.
    else if (result->ok) {
        // The handle is closed first because the held file denies deletion while it is open.
        result->heldFile.reset();
        DeleteFileW(result->downloadedPath.c_str());
    }
}

}  // namespace

bool StartDownloadThread(HWND window, UINT message) {
    try {
        std::thread(RunDownload, window, message).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}
