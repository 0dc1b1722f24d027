#include "app/app_updates_win32.h"

#include <string>

#include "app/app_window_win32.h"
#include "app/update_results_win32.h"
#include "base/handles_win32.h"
#include "base/version.h"
#include "update/program_files_win32.h"
#include "update/update_check_win32.h"
#include "update/update_download_win32.h"
#include "update/update_host.h"

namespace {

constexpr wchar_t kNewerCaption[] = L"Mewlark 更新提醒";
constexpr wchar_t kCheckCaption[] = L"Mewlark 检查更新";
constexpr wchar_t kDownloadCaption[] = L"Mewlark 自动更新";
constexpr wchar_t kDownloadFailed[] = L"自动下载或替换安装包失败，是否打开下载页手动下载？";
constexpr wchar_t kNoConnection[] = L"无法连接到更新服务器，请稍后重试或检查网络。";
// The downloaded program says it has the old instance in hand within this time.
constexpr DWORD kHandoverWaitMs = 10000;

std::wstring VersionText() {
    return WidenUtf8(kVersionText);
}

std::wstring NewerVersionText(const std::wstring& tag) {
    return L"发现 Mewlark 新版本 " + tag + L"\n当前版本：v" + VersionText() +
           L"\n当前运行的程序：" + OwnProgramPath() +
           L"\n\n如果你已经下载过新版，直接双击新版 exe 即可自动替换掉这个旧版。" +
           L"\n\n是否立即在软件内自动下载并更新重启？";
}

void OfferDownloadPage(const PetApp& app) {
    if (MessageBoxW(nullptr, kDownloadFailed, kDownloadCaption,
                    MB_YESNO | MB_ICONWARNING | MB_TOPMOST) != IDYES) {
        return;
    }
    const std::wstring page = PageAddressToOpen(app.updatePageUrl, kUpdateHost, kUpdatePort);
    ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Starts the download with the old instance's id and path; true once it has taken over.
bool HandOver(const DownloadResult& result) {
    const DWORD ownId = GetCurrentProcessId();
    const KernelHandle handover(
        CreateEventW(nullptr, TRUE, FALSE, HandoverEventName(ownId).c_str()));
    if (!handover) return false;
    const KernelHandle started =
        LaunchProgram(result.downloadedPath, L"--apply-update " + std::to_wstring(ownId) + L" \"" +
                                                 result.currentPath + L"\"");
    if (!started) return false;
    const HANDLE waits[] = {handover.Get(), started.Get()};
    const DWORD woke = WaitForMultipleObjects(2, waits, FALSE, kHandoverWaitMs);
    // A downloaded program that ended before taking over did not replace anything.
    return woke != WAIT_OBJECT_0 + 1;
}

}  // namespace

void StartManualUpdateCheck(PetApp& app) {
    if (app.trayOwnerWindow != nullptr) {
        StartUpdateCheck(app.trayOwnerWindow, WM_PET_UPDATE_RESULT, true, 0);
    }
}

void StartAutomaticUpdateCheck(PetApp& app) {
    if (app.trayOwnerWindow != nullptr) {
        StartUpdateCheck(app.trayOwnerWindow, WM_PET_UPDATE_RESULT, false,
                         kStartupUpdateCheckDelayMs);
    }
}

void StartUpdateDownload(PetApp& app) {
    if (app.updateDownloading || app.trayOwnerWindow == nullptr) return;
    app.updateDownloading = true;
    if (!StartDownloadThread(app.trayOwnerWindow, WM_PET_DOWNLOAD_RESULT)) {
        app.updateDownloading = false;
    }
}

void ReceiveUpdateCheckResult(PetApp& app, std::unique_ptr<UpdateCheckResult> result) {
    if (result->ok && result->newer) {
        app.updateVersionTag = result->versionTag;
        app.updatePageUrl = result->pageUrl;
        const std::wstring text = NewerVersionText(result->versionTag);
        if (MessageBoxW(nullptr, text.c_str(), kNewerCaption,
                        MB_YESNO | MB_ICONINFORMATION | MB_TOPMOST) == IDYES) {
            StartUpdateDownload(app);
        }
        return;
    }
    if (!result->manual) return;
    if (result->ok) {
        const std::wstring text = L"当前版本 v" + VersionText() + L" 已是最新版本。";
        MessageBoxW(nullptr, text.c_str(), kCheckCaption, MB_ICONINFORMATION | MB_TOPMOST);
    } else {
        MessageBoxW(nullptr, kNoConnection, kCheckCaption, MB_ICONWARNING | MB_TOPMOST);
    }
}

void ReceiveDownloadResult(PetApp& app, std::unique_ptr<DownloadResult> result) {
    app.updateDownloading = false;
    if (result->ok && !result->downloadedPath.empty() && !result->currentPath.empty() &&
        HandOver(*result)) {
        result.reset();  // the downloaded program runs: our hold on its file ends
        QuitApp(app);
        return;
    }
    if (result->ok) {
        result->heldFile.reset();
        DeleteFileW(result->downloadedPath.c_str());
    }
    result.reset();
    OfferDownloadPage(app);
}
