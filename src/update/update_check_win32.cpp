/*
 * Runs the update check off the UI thread. StartUpdateCheck detaches a thread that waits the
 * delay, opens one HTTPS connection to the download host and reads the version document. When that
 * document names no tag, the thread scrapes the download page instead, then compares the tag with
 * the running version. The filled UpdateCheckResult is posted as the message's LPARAM; the window
 * owns it only when the post succeeds, otherwise the thread's unique_ptr frees it.
 */
#include "update/update_check_win32.h"

#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "base/version.h"
#include "update/download_body.h"
#include "update/https_client_win32.h"
#include "update/update_host.h"
#include "update/update_results.h"
#include "update/update_version.h"

namespace {

constexpr HttpsTimeouts kCheckTimeouts{8000, 8000, 8000, 8000};
constexpr HttpsLimits kVersionDocumentLimits{kVersionDocumentCap, false, kCheckDeadlineMs};
constexpr HttpsLimits kPageLimits{kDownloadPageCap, false, kCheckDeadlineMs};

std::wstring LocalVersion() {
    return WidenUtf8(kVersionText);
}

void FillCheckResult(UpdateCheckResult& result) {
    const HttpsConnection connection(kUpdateHost, kUpdatePort, kCheckTimeouts);
    if (!connection.Open()) return;
    const HttpsResponse document = connection.Get(kVersionPath, kVersionDocumentLimits);
    std::string tag = ExtractJsonString(document.body, "tag_name");
    const std::string url = ExtractJsonString(document.body, "html_url");
    // Only an empty tag triggers the page fetch, on the same connection. The page address still
    // comes from the document, so it may be empty, and PageAddressToOpen then gives the fallback
    // page.
    if (tag.empty()) tag = ScrapeVersion(connection.Get(kPagePath, kPageLimits).body);
    // Neither source gave a version: the result keeps ok false and is still posted, so the
    // receiver always hears back.
    if (tag.empty()) return;
    result.ok = true;
    result.versionTag = WidenUtf8(tag);
    result.pageUrl = PageAddressToOpen(WidenUtf8(url), kUpdateHost, kUpdatePort);
    result.newer = IsNewerVersion(result.versionTag, LocalVersion());
}

void RunUpdateCheck(HWND window, UINT message, bool manual, DWORD delayMs) {
    if (delayMs > 0) Sleep(delayMs);
    auto result = std::make_unique<UpdateCheckResult>();
    result->manual = manual;
    FillCheckResult(*result);
    // After a successful post the receiver owns the record, so it is released without being freed;
    // after a failed post the unique_ptr deletes it here.
    if (PostMessageW(window, message, 0, reinterpret_cast<LPARAM>(result.get()))) {
        (void)result.release();
    }
}

}  // namespace

std::wstring WidenUtf8(const std::string& text) {
    // The first MultiByteToWideChar call measures and the second converts into a buffer of exactly
    // that size; empty input or a failed measurement gives an empty string.
    if (text.empty()) return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

void StartUpdateCheck(HWND window, UINT message, bool manual, DWORD delayMs) {
    try {
        // Detached so the caller never waits; the posted message is the thread's only output.
        std::thread(RunUpdateCheck, window, message, manual, delayMs).detach();
    } catch (const std::system_error&) {
        // No thread: no check, and nothing else happens.
    }
}
