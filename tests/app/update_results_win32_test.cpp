// The update threads' results as the user-interface thread takes them: which dialog shows and
// what the application keeps. The handler runs on a thread of its own; this one answers.
#include "app/update_results_win32.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

namespace {

// Filled by RunAndAnswer; both fields stay empty when the handler returned, or polling ran out,
// before a visible dialog of this process appeared.
struct ShownDialog {
    std::wstring caption;  // empty when none showed
    std::wstring text;
};

// EnumChildWindows callback: appends each child's text, cut to 1023 characters, to the wstring
// passed in `out`, and returns TRUE so every child is visited. Labels, static text and button
// captions all end up joined in one string.
BOOL CALLBACK AppendText(HWND child, LPARAM out) {
    wchar_t buffer[1024] = {};
    GetWindowTextW(child, buffer, 1024);
    *reinterpret_cast<std::wstring*>(out) += buffer;
    return TRUE;
}

// Runs the handler, closes the first message box of this process it shows with `answer`, and
// says what that box was.
template <typename Handler>
ShownDialog RunAndAnswer(Handler handler, int answer) {
    // std::launch::async forces a separate thread. The handler blocks inside its message box, and
    // this thread must stay free to find and answer it.
    std::future<void> done = std::async(std::launch::async, handler);
    const DWORD pid = GetCurrentProcessId();
    ShownDialog shown;
    // Polls at most 200 times, 50 ms apart (about 10 s). It stops early once the handler has
    // returned, which is how the no-dialog cases end quickly.
    for (int i = 0;
         i < 200 && done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; ++i) {
        HWND dialog = nullptr;
        // "#32770" is the dialog window class that message boxes use. With a null parent,
        // FindWindowExW walks top-level windows after `dialog`, so the inner loop skips boxes of
        // other processes and hidden ones, and ends null if none match.
        while ((dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(dialog, &owner);
            if (owner == pid && IsWindowVisible(dialog)) break;
        }
        if (dialog != nullptr) {
            wchar_t caption[256] = {};
            GetWindowTextW(dialog, caption, 256);
            shown.caption = caption;
            EnumChildWindows(dialog, AppendText, reinterpret_cast<LPARAM>(&shown.text));
            // Posted, not sent, so this thread never waits on the box. A WM_COMMAND with a button
            // id closes it as if that button were clicked, and the handler's box returns `answer`.
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
            break;
        }
        Sleep(50);
    }
    // Gives the handler 10 more seconds to finish after the answer. If it hangs, the expectation
    // fails, but the future's destructor still waits for the thread.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return shown;
}

// With ok false the tag is empty; otherwise `newer` picks the tag. For example, CheckResult(true,
// false, true) gives "v1.5.0", and any other ok result gives "v1.4.3".
std::unique_ptr<UpdateCheckResult> CheckResult(bool ok, bool manual, bool newer) {
    auto result = std::make_unique<UpdateCheckResult>();
    result->ok = ok;
    result->manual = manual;
    result->newer = newer;
    result->versionTag = ok ? (newer ? L"v1.5.0" : L"v1.4.3") : L"";
    result->pageUrl = L"https://mewlark-downloads.example.org/releases";
    return result;
}

}  // namespace

// Each case uses a fresh PetApp and answers IDNO, so any newer-version offer is declined.
// Automatic checks that find nothing newer must show no dialog at all.
TEST(UpdateResultsTest, TheCheckShowsTheDialogOfItsOutcome) {
    struct Case {
        const char* what;
        bool ok;
        bool manual;
        bool newer;
        const wchar_t* caption;  // nullptr: no dialog
        const wchar_t* text;
    };
    const Case cases[] = {
        {"manual, latest", true, true, false, L"Mewlark 检查更新",
         L"当前版本 v1.4.3 已是最新版本。"},
        {"manual, no server", false, true, false, L"Mewlark 检查更新",
         L"无法连接到更新服务器，请稍后重试或检查网络。"},
        {"automatic, latest", true, false, false, nullptr, nullptr},
        {"automatic, no server", false, false, false, nullptr, nullptr},
        {"automatic, newer", true, false, true, L"Mewlark 更新提醒", L"发现 Mewlark 新版本 v1.5.0"},
        {"manual, newer", true, true, true, L"Mewlark 更新提醒", L"当前版本：v1.4.3"},
    };
    for (const Case& c : cases) {
        PetApp app;
        const ShownDialog shown = RunAndAnswer(
            [&] { ReceiveUpdateCheckResult(app, CheckResult(c.ok, c.manual, c.newer)); }, IDNO);
        if (c.caption == nullptr) {
            EXPECT_TRUE(shown.caption.empty()) << c.what;
        } else {
            EXPECT_EQ(shown.caption, c.caption) << c.what;
            // Uses find rather than equality, because shown.text joins every child's text, buttons
            // included.
            EXPECT_NE(shown.text.find(c.text), std::wstring::npos) << c.what;
        }
        // Only a newer version is kept for the menu; declining it starts no download.
        EXPECT_EQ(app.updateVersionTag, c.newer ? L"v1.5.0" : L"") << c.what;
        // The page URL is kept exactly when a newer version was found.
        EXPECT_EQ(app.updatePageUrl.empty(), !c.newer) << c.what;
        EXPECT_FALSE(app.updateDownloading) << c.what;
    }
}

// Starts with the download flag set, so the handler has something to end.
TEST(UpdateResultsTest, AFailedDownloadOffersTheDownloadPageAndEndsTheDownload) {
    PetApp app;
    app.updateDownloading = true;
    const ShownDialog shown =
        RunAndAnswer([&] { ReceiveDownloadResult(app, std::make_unique<DownloadResult>()); }, IDNO);
    EXPECT_EQ(shown.caption, L"Mewlark 自动更新");
    EXPECT_NE(shown.text.find(L"自动下载或替换安装包失败，是否打开下载页手动下载？"),
              std::wstring::npos);
    EXPECT_FALSE(app.updateDownloading);
}
