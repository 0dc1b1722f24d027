/*
 * Keeps the pet window in step with the rest of the desktop. Each call of WatchForeground returns
 * at once until half a second has passed since its last run. A run retries session notifications,
 * reinstalls a dead keyboard hook, auto-hides over full-screen windows, restarts a stalled
 * presentation, keeps the window top-most, rearms keyboard capture and warns about an elevated
 * foreground program. WakePetWindow, SleepPetWindow, StartFrames and StopFrames show or hide the
 * overlay together with its frame timer, and a foreground event hook only schedules a top-most
 * recheck for the next run.
 */
#include "app/foreground_watcher_win32.h"

#include <wtsapi32.h>

#include "app/foreground_rules.h"
#include "app/monotonic_clock.h"
#include "app/presentation_win32.h"
#include "app/window_placement.h"
#include "input/input_monitor_win32.h"
#include "ui/tray_balloon_win32.h"

namespace {

// All times are seconds of MonotonicSeconds.
constexpr double kWatchPeriod = 0.5;
constexpr double kForegroundRecheckDelay = 0.4;
constexpr double kPresentationStalled = 2.0;
constexpr double kRawKeyboardQuiet = 3.0;
// The z-order walk stops after 16 windows, and a window 4 pixels or less wide or tall does not
// count as covering.
constexpr int kZOrderWalkLimit = 16;
constexpr int kSmallestCoveringWindow = 4;
constexpr int kClassNameChars = 64;

constexpr wchar_t kElevatedTitle[] = L"Mewlark 听不到当前窗口的键盘";
constexpr wchar_t kElevatedText[] =
    L"当前软件（如 WPS / 游戏）以管理员权限运行，Windows 会拦截它的键盘输入。"
    L"右键小猫或托盘图标 →「以管理员身份重新启动」即可恢复。";

ScreenRect ToScreenRect(const RECT& r) {
    return ScreenRect{r.left, r.top, r.right, r.bottom};
}

ForegroundFacts ReadForeground(const PetApp& app, HWND foreground) {
    ForegroundFacts facts;
    facts.exists = foreground != nullptr;
    if (!facts.exists) return facts;
    // The overlay, the desktop and the shell window are marked ownOrShell; each other fact that
    // cannot be read keeps its default.
    facts.ownOrShell = foreground == app.overlayWindow || foreground == GetDesktopWindow() ||
                       foreground == GetShellWindow();
    // GetClassNameW cuts longer class names to 63 characters plus the terminator.
    wchar_t name[kClassNameChars] = {};
    if (GetClassNameW(foreground, name, kClassNameChars) > 0) facts.className = name;
    RECT rect{};
    if (GetWindowRect(foreground, &rect)) facts.windowRect = ToScreenRect(rect);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR monitor = MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST);
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info))
        facts.monitorRect = ToScreenRect(info.rcMonitor);
    return facts;
}

void ApplyAutoHide(PetApp& app, bool fullScreen, double now) {
    AutoHideInput in;
    in.petShown = app.petShown;
    in.autoHideSetting = app.settings.AutoHideFullscreen;
    in.captureHidden = CaptureHidden(app.settings);
    in.fullScreen = fullScreen;
    in.autoHidden = app.autoHidden;
    switch (DecideAutoHide(in)) {
        case AutoHideAction::Hide:
            app.autoHidden = true;
            SleepPetWindow(app);
            break;
        case AutoHideAction::Show:
            app.autoHidden = false;
            WakePetWindow(app, now);
            break;
        case AutoHideAction::ClearOnly:
            app.autoHidden = false;
            break;
        case AutoHideAction::None:
            break;
    }
}

// A visible window above the pet (other top-most windows) that is more than a speck.
bool SomethingAbove(HWND overlay) {
    HWND window = overlay;
    // Walks upward from the overlay with GW_HWNDPREV; hidden windows are skipped but still count
    // toward the limit.
    for (int i = 0; i < kZOrderWalkLimit; ++i) {
        window = GetWindow(window, GW_HWNDPREV);
        if (window == nullptr) return false;
        if (!IsWindowVisible(window)) continue;
        RECT rect{};
        if (GetWindowRect(window, &rect) && rect.right - rect.left > kSmallestCoveringWindow &&
            rect.bottom - rect.top > kSmallestCoveringWindow)
            return true;
    }
    return false;
}

// True when the upkeep ran through and the checks that follow may run.
bool KeepOnTop(PetApp& app, bool fullScreen, double now) {
    // Nothing to keep on top when capture hides the pet or always-on-top is off; this counts as
    // done.
    if (CaptureHidden(app.settings) || !app.settings.AlwaysOnTop) return true;
    // A due recheck from the foreground hook forces a reassert and is consumed. For example, a
    // change at 10.0 s sets 10.4, and the first watch at or after 10.4 reasserts and resets it to
    // 0; otherwise a reassert happens only over full screen or with something above.
    if (app.topmostRecheckAt > 0.0 && now >= app.topmostRecheckAt) {
        app.topmostRecheckAt = 0.0;
        ReassertTopmost(app);
    } else if (fullScreen || SomethingAbove(app.overlayWindow)) {
        ReassertTopmost(app);
    } else {
        // false means nothing needed doing, which WatchForeground reads as no reason to rearm.
        return false;
    }
    return true;
}

// Raw input can be taken over by a full-screen program registering its own.
void RearmKeyboardCapture(PetApp& app, double now) {
    const double lastRaw = app.input.lastRawKeyTime;
    // A raw key within the last 3 s shows capture still works: with the last key at 20.0, a watch
    // at 22.5 skips, while one at 23.5 registers raw input again and installs the hook again.
    if (lastRaw > 0.0 && now - lastRaw <= kRawKeyboardQuiet) return;
    RegisterRawInput(app.input, app.overlayWindow);
    InstallKeyboardHook(app.input);
}

// Whether a process's token is elevated; a process that may not even be opened counts as one.
bool ProcessLooksElevated(DWORD pid) {
    const KernelHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    // Access denied, when opening the process or its token, reads as elevated; a failed token
    // query reads as not elevated.
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    KernelHandle token;
    if (!OpenProcessToken(process.Get(), TOKEN_QUERY, token.Out()))
        return GetLastError() == ERROR_ACCESS_DENIED;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof(elevation), &size))
        return false;
    return elevation.TokenIsElevated != 0;
}

void NoticeElevatedForeground(PetApp& app, HWND foreground, bool fullScreen, double now) {
    // Recomputed on each watch; the start time is reset whenever the foreground is not elevated,
    // so the notice timing starts over.
    app.foregroundElevated = false;
    DWORD pid = 0;
    if (foreground != nullptr) GetWindowThreadProcessId(foreground, &pid);
    if (pid == 0 || pid == GetCurrentProcessId() || !ProcessLooksElevated(pid)) {
        app.foregroundElevatedSince = 0.0;
        return;
    }
    app.foregroundElevated = true;
    app.foregroundElevatedAt = now;
    // foregroundElevatedAt follows the latest sighting, and foregroundElevatedSince the start of
    // the current run of sightings.
    if (app.foregroundElevatedSince == 0.0) app.foregroundElevatedSince = now;
    if (ShouldShowElevationNotice(app.elevationNoticeShown, fullScreen, app.foregroundElevatedSince,
                                  now)) {
        // Once set, the flag is handed to ShouldShowElevationNotice on every later call.
        app.elevationNoticeShown = true;
        ShowTrayBalloon(app.trayData.hWnd, kElevatedTitle, kElevatedText);
    }
}

// Early at logon the session service may not answer yet; lock and unlock need it.
void RetrySessionNotifications(PetApp& app) {
    // Registration is retried on each watch until it succeeds once.
    if (app.sessionNotifyRegistered) return;
    app.sessionNotifyRegistered =
        WTSRegisterSessionNotification(app.overlayWindow, NOTIFY_FOR_THIS_SESSION) != FALSE;
}

void CALLBACK OnForegroundChanged(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
    // Called only for foreground changes in other processes (WINEVENT_SKIPOWNPROCESS); it only
    // sets the recheck time, 0.4 s ahead, for KeepOnTop.
    if (theApp != nullptr) theApp->topmostRecheckAt = MonotonicSeconds() + kForegroundRecheckDelay;
}

}  // namespace

void WakePetWindow(PetApp& app, double now) {
    // Does nothing while the user has hidden the pet, while it is auto-hidden or when there is no
    // overlay, so callers clear autoHidden first when they mean to show it.
    if (!app.petShown || app.autoHidden || app.overlayWindow == nullptr) return;
    ShowWindow(app.overlayWindow, SW_SHOWNOACTIVATE);
    // The first frame after hiding must not see the whole hidden time as one step.
    app.lastFrameTime = now;
    app.lastPresentTime = now;
    StartFrames(app, now);
    ReassertTopmost(app);
}

void SleepPetWindow(PetApp& app) {
    if (app.overlayWindow == nullptr) return;
    ShowWindow(app.overlayWindow, SW_HIDE);
    StopFrames(app);
}

void StopFrames(PetApp& app) {
    if (app.overlayWindow != nullptr) KillTimer(app.overlayWindow, kFrameTimerId);
}

void StartFrames(PetApp& app, double now) {
    // The next frame is due at once when the timer starts.
    app.nextFrameTime = now;
    if (app.overlayWindow != nullptr)
        SetTimer(app.overlayWindow, kFrameTimerId, kFrameTimerMs, nullptr);
}

void ReinstallDeadKeyboardHook(PetApp& app, double now) {
    // HookNeedsReinstall compares the last raw-input key time with the last key time the hook saw.
    if (!HookNeedsReinstall(app.input.lastRawKeyTime, app.input.lastHookKeyTime, now)) return;
    RemoveKeyboardHook(app.input);
    InstallKeyboardHook(app.input);
    // The new hook answers for keys from now on; the ones it never saw do not count against it.
    app.input.lastHookKeyTime = now;
}

bool InstallForegroundHook(PetApp& app) {
    app.foregroundHook = WinEventHook(SetWinEventHook(
        EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, OnForegroundChanged, 0, 0,
        WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
    return static_cast<bool>(app.foregroundHook);
}

void WatchForeground(PetApp& app) {
    const double now = MonotonicSeconds();
    // Rate limit: a run at 5.0 sets the next to 5.5, and the time is advanced before the overlay
    // check, so the period holds even with no overlay.
    if (now < app.nextWatchTime) return;
    app.nextWatchTime = now + kWatchPeriod;
    if (app.overlayWindow == nullptr) return;
    RetrySessionNotifications(app);
    ReinstallDeadKeyboardHook(app, now);

    HWND foreground = GetForegroundWindow();
    const bool fullScreen = IsFullScreenForeground(ReadForeground(app, foreground));
    ApplyAutoHide(app, fullScreen, now);

    // Capture is rearmed only over a full-screen foreground; when the pet is showing, KeepOnTop
    // must also have ran through, while a hidden or auto-hidden pet rearms on full screen alone.
    bool rearm = fullScreen;
    if (app.petShown && !app.autoHidden) {
        // A shown pet that has not presented for over 2 s restarts presentation and ends this run
        // early, skipping the rearm and the elevation check.
        if (app.lastPresentTime > 0.0 && now - app.lastPresentTime > kPresentationStalled) {
            RestartPresentation(app);
            return;
        }
        if (!IsWindowVisible(app.overlayWindow)) ShowWindow(app.overlayWindow, SW_SHOWNOACTIVATE);
        // With nothing above the pet there is nothing in front to have taken the keyboard.
        rearm = rearm && KeepOnTop(app, fullScreen, now);
    }
    if (rearm) RearmKeyboardCapture(app, now);
    // Only an instance that is not elevated checks the foreground program for elevation.
    if (!app.elevated) NoticeElevatedForeground(app, foreground, fullScreen, now);
}
