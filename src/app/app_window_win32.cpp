/*
 * Handles the messages of the overlay that shows the pet and of the tray-owner window, both of
 * which use PetWindowProc. Mouse input on the overlay drives three pointer modes, rotation, resize
 * and drag, held in PetApp fields. A left press starts one, each move continues it from the
 * message's cursor position, and a release or lost capture ends it through EndPointerModes, which
 * stores and saves what changed. Other messages restart presentation after display, power and
 * session changes, open the context menu, toggle full click-through from the hot key and take over
 * result records posted by background threads.
 */
#include "app/app_window_win32.h"
#include "app/app_windows_win32.h"

#include <wtsapi32.h>

#include <cmath>
#include <memory>
#include <utility>

#include "app/foreground_watcher_win32.h"
#include "app/monotonic_clock.h"
#include "app/pointer_modes.h"
#include "app/presentation_win32.h"
#include "app/skin_import_win32.h"
#include "app/update_results_win32.h"
#include "base/small_math.h"
#include "input/input_monitor_win32.h"
#include "pet/pet_state.h"
#include "settings/settings_store_win32.h"
#include "app/app_tray_win32.h"
#include "ui/tray_balloon_win32.h"
#include "update/update_results.h"

namespace {

// Set from outside through SetTaskbarCreatedMessage; while it is zero, the default branch never
// re-adds the tray icon.
UINT taskbarCreatedMessage = 0;

bool IsOverlay(HWND window) {
    return theApp != nullptr && window == theApp->overlayWindow;
}

// Runs from the overlay's WM_DESTROY. It undoes everything tied to the overlay, destroys the tray
// owner and the other windows, and posts WM_QUIT, so destroying the overlay ends the message loop.
void DestroyOverlayResources(PetApp& app, HWND overlay) {
    KillTimer(overlay, kFrameTimerId);
    if (app.sessionNotifyRegistered) {
        WTSUnRegisterSessionNotification(overlay);
        app.sessionNotifyRegistered = false;
    }
    app.foregroundHook.Reset();
    RemoveTrayIcon(app);
    if (app.trayOwnerWindow != nullptr) {
        UnregisterHotKey(app.trayOwnerWindow, kHotKeyId);
        RemovePropW(app.trayOwnerWindow, kVersionProperty);
        DestroyWindow(app.trayOwnerWindow);
        app.trayOwnerWindow = nullptr;
    }
    CloseOwnWindows(app);
    FreeSurface(app);
    app.overlayWindow = nullptr;
    PostQuitMessage(0);
}

// Where the cursor was when the current message was made; the live position may already be
// further along, or (under Wine) not yet where the message says.
POINT MessageCursor() {
    const DWORD packed = GetMessagePos();
    // Coordinates pass through short so that positions left of or above the primary monitor come
    // out negative; for example, a low word of 0xFFF6 gives x = -10.
    return POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

bool AltHeld() {
    return (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
}

float OverlayPixelsPerUnit(const PetApp& app) {
    RECT rect{};
    GetWindowRect(app.overlayWindow, &rect);
    return PixelsPerStageUnit(rect.right - rect.left);
}

ScreenRect OverlayRect(const PetApp& app) {
    RECT rect{};
    GetWindowRect(app.overlayWindow, &rect);
    return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

ScreenPoint ToScreenPoint(POINT p) {
    return ScreenPoint{p.x, p.y};
}

// The cursor's angle around the window centre, in radians.
float AngleAroundCentre(const PetApp& app, POINT cursor) {
    const ScreenRect r = OverlayRect(app);
    // The centre is computed in doubles, so a window 201 pixels wide at left 0 has cx = 100.5;
    // atan2 returns -pi..pi, with y growing downward as in screen coordinates.
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    return static_cast<float>(std::atan2(cursor.y - cy, cursor.x - cx));
}

void StartDrag(PetApp& app) {
    const ScreenRect rect = OverlayRect(app);
    // Both start points are kept, so the window keeps the same offset under the cursor however far
    // the drag goes.
    app.dragCursorStart = MessageCursor();
    app.dragWindowStart = POINT{rect.left, rect.top};
    app.dragging = true;
    SetHeld(app.pet, true, 0, 0, OverlayPixelsPerUnit(app));
    SetCapture(app.overlayWindow);
}

// The window follows the cursor; the step, turned into the pet's own frame, swings the pet.
void ContinueDrag(PetApp& app) {
    const POINT cursor = MessageCursor();
    const ScreenRect rect = OverlayRect(app);
    // Example: the window starts at (100,200) and the press at (150,230); a cursor at (160,225)
    // gives x = 160+100-150 = 110 and y = 225+200-230 = 195.
    const int x = cursor.x + app.dragWindowStart.x - app.dragCursorStart.x;
    const int y = cursor.y + app.dragWindowStart.y - app.dragCursorStart.y;
    // The step is the window's movement since the last message (new position minus the current
    // rectangle), taken before SetWindowPos moves it, then turned and mirrored into the pet's
    // frame.
    const Vec2 step =
        DragStepInPetFrame(static_cast<float>(x - rect.left), static_cast<float>(y - rect.top),
                           app.settings.RotationDegrees, app.settings.FlipHorizontal);
    SetHeld(app.pet, true, step.x, step.y, PixelsPerStageUnit(rect.right - rect.left));
    SetWindowPos(app.overlayWindow, nullptr, x, y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ContinueRotation(PetApp& app) {
    const RotationStep step =
        StepRotation(app.rotateStartAngle, AngleAroundCentre(app, MessageCursor()),
                     app.rotateStartValue, app.rotateMoved);
    // rotateMoved carries over between messages, so StepRotation can tell a click from a turn; the
    // rotation setting changes only once it reports movement.
    app.rotateMoved = step.moved;
    if (step.moved) app.settings.RotationDegrees = step.degrees;
}

void ContinueResize(PetApp& app) {
    // The anchor fixed at the press and the live cursor give a new scale and window rectangle; the
    // scale is kept in the settings but only saved when EndPointerModes decides to.
    const ResizeStep step = StepResize(static_cast<EditHandle>(app.resizeCorner),
                                       ScreenPoint{app.resizeAnchorX, app.resizeAnchorY},
                                       ToScreenPoint(MessageCursor()));
    app.settings.Scale = step.scale;
    SetWindowPos(app.overlayWindow, nullptr, step.window.left, step.window.top,
                 step.window.right - step.window.left, step.window.bottom - step.window.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

PointerMode CurrentPointerMode(const PetApp& app) {
    // Modes are checked in this order, so if more than one flag were set, rotation would win over
    // resize and resize over drag; a resizeCorner of -1 means no resize.
    if (app.rotating) return PointerMode::Rotating;
    if (app.resizeCorner >= 0) return PointerMode::Resizing;
    if (app.dragging) return PointerMode::Dragging;
    return PointerMode::Idle;
}

// The rotation, resize or drag under way follows the cursor of the current message.
void ContinuePointerMode(PetApp& app) {
    switch (CurrentPointerMode(app)) {
        case PointerMode::Rotating:
            ContinueRotation(app);
            break;
        case PointerMode::Resizing:
            ContinueResize(app);
            break;
        case PointerMode::Dragging:
            ContinueDrag(app);
            break;
        case PointerMode::Idle:
            break;
    }
}

// Left button down on the pet: a handle in edit mode, otherwise the start of a drag.
void OnLeftButtonDown(PetApp& app) {
    // Cleared on every press, so only EndPointerModes can set it again, when it mirrors the pet at
    // the end of this press; OnDoubleClick reads it for the second click.
    app.rotateClickMirrored = false;
    if (app.settings.editMode) {
        const POINT cursor = MessageCursor();
        const ScreenRect rect = OverlayRect(app);
        const EditHandle handle = HitTestEditHandles(ToScreenPoint(cursor), rect);
        if (handle == EditHandle::Rotation) {
            app.rotating = true;
            app.rotateMoved = false;
            app.rotateStartAngle = AngleAroundCentre(app, cursor);
            app.rotateStartValue = app.settings.RotationDegrees;
            SetCapture(app.overlayWindow);
            return;
        }
        // A press outside the handles only leaves edit mode and starts no drag; a handle that is
        // neither rotation, outside nor a corner falls through to StartDrag.
        if (handle == EditHandle::Outside) {
            app.settings.editMode = false;
            return;
        }
        if (IsCorner(handle)) {
            const ScreenPoint anchor = ResizeAnchor(handle, rect);
            app.resizeCorner = static_cast<int32_t>(handle);
            app.resizeAnchorX = anchor.x;
            app.resizeAnchorY = anchor.y;
            SetCapture(app.overlayWindow);
            return;
        }
    }
    StartDrag(app);
}

void OnDoubleClick(PetApp& app) {
    // Outside edit mode a double click turns it on; inside it, anything but the rotation handle
    // turns it off, and the rotation handle resets the rotation to 0, saves and refreshes the
    // settings window.
    if (!app.settings.editMode) {
        app.settings.editMode = true;
        return;
    }
    const EditHandle handle = HitTestEditHandles(ToScreenPoint(MessageCursor()), OverlayRect(app));
    if (handle != EditHandle::Rotation) {
        app.settings.editMode = false;
        return;
    }
    // The first click of the pair already mirrored the pet; a double click only straightens it.
    if (app.rotateClickMirrored) app.settings.FlipHorizontal = !app.settings.FlipHorizontal;
    app.rotateClickMirrored = false;
    app.settings.RotationDegrees = 0.0f;
    SaveSettings(app.settings);
    RefreshSettingsWindow(app);
}

LPCWSTR CursorResource(CursorShape shape) {
    switch (shape) {
        case CursorShape::Hand:
            return IDC_HAND;
        case CursorShape::SizeNwse:
            return IDC_SIZENWSE;
        case CursorShape::SizeNesw:
            return IDC_SIZENESW;
        case CursorShape::SizeAll:
            return IDC_SIZEALL;
        case CursorShape::Arrow:
            break;
    }
    return IDC_ARROW;
}

void SetPetCursor(PetApp& app, HWND window) {
    CursorShape shape = CursorShape::Hand;
    // Handle-specific shapes are used only over the overlay in edit mode; every other case shows
    // the hand.
    if (IsOverlay(window) && app.settings.editMode) {
        POINT cursor{};
        GetCursorPos(&cursor);
        shape = CursorShapeFor(true, HitTestEditHandles(ToScreenPoint(cursor), OverlayRect(app)));
    }
    SetCursor(LoadCursorW(nullptr, CursorResource(shape)));
}

constexpr wchar_t kClickThroughOnTitle[] = L"Mewlark 已开启完全鼠标穿透";
constexpr wchar_t kClickThroughOnText[] = L"再次按 Ctrl+Alt+Shift+P 或按住 Alt 右键小猫即可取消";
constexpr wchar_t kClickThroughOffTitle[] = L"Mewlark 已取消完全鼠标穿透";
constexpr wchar_t kClickThroughOffText[] = L"现在可以正常拖动、摸头和右键打开菜单了";

void ToggleFullClickThrough(PetApp& app) {
    // The new state is saved, shown in the settings window and announced in a balloon whose title
    // and text match it.
    app.settings.FullClickThrough = !app.settings.FullClickThrough;
    SaveSettings(app.settings);
    RefreshSettingsWindow(app);
    const bool on = app.settings.FullClickThrough;
    ShowTrayBalloon(app.trayData.hWnd, on ? kClickThroughOnTitle : kClickThroughOffTitle,
                    on ? kClickThroughOnText : kClickThroughOffText);
}

void ShowPetAgain(PetApp& app) {
    // Click-through is turned off and saved only if it was on; the pet is shown if hidden, then
    // the menu opens at the cursor.
    if (app.settings.FullClickThrough) {
        app.settings.FullClickThrough = false;
        SaveSettings(app.settings);
    }
    if (!app.petShown) {
        app.petShown = true;
        WakePetWindow(app, MonotonicSeconds());
    }
    POINT cursor{};
    GetCursorPos(&cursor);
    OpenContextMenu(app, cursor);
}

void OnSessionChange(PetApp& app, WPARAM change) {
    // Disconnects and locks only reset the input state; connects, logons and unlocks restart
    // presentation; other session events are ignored.
    switch (change) {
        case WTS_CONSOLE_DISCONNECT:
        case WTS_REMOTE_DISCONNECT:
        case WTS_SESSION_LOCK:
            ResetInput(app.input);
            break;
        case WTS_CONSOLE_CONNECT:
        case WTS_REMOTE_CONNECT:
        case WTS_SESSION_LOGON:
        case WTS_SESSION_UNLOCK:
            RestartPresentation(app);
            break;
        default:
            break;
    }
}

LRESULT HandleAppMessage(PetApp& app, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                         bool& handled) {
    // handled starts true and is set false only at the end, for the cases that break out of the
    // switch; PetWindowProc then passes those to DefWindowProcW.
    handled = true;
    switch (message) {
        case WM_DESTROY:
            if (IsOverlay(window)) DestroyOverlayResources(app, window);
            return 0;
        // Any other cancel or capture loss on the overlay clears a pending right click and ends
        // the pointer mode as a lost capture.
        case WM_CANCELMODE:
        case WM_CAPTURECHANGED:
            // Taking the capture again for a new press is no loss (Wine reports it).
            if (message == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) == window) return 0;
            if (IsOverlay(window)) {
                app.rightClickPending = false;
                EndPointerModes(app, true);
            }
            return 0;
        case WM_MOUSEACTIVATE:
            // Windows already keeps a WS_EX_NOACTIVATE window inactive; Wine needs telling, or the
            // activation change cancels the drag that the click starts.
            if (IsOverlay(window)) return MA_NOACTIVATE;
            break;
        case WM_LBUTTONDOWN:
            // Under full click-through a left press starts nothing unless edit mode is on or Alt
            // is held.
            if (IsOverlay(window) &&
                (app.settings.editMode || !app.settings.FullClickThrough || AltHeld())) {
                OnLeftButtonDown(app);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (IsOverlay(window)) ContinuePointerMode(app);
            return 0;
        case WM_LBUTTONUP:
            if (IsOverlay(window)) {
                // The release point is the last word: the move before it may have been merged
                // away or gone to another window.
                ContinuePointerMode(app);
                EndPointerModes(app, false);
            }
            return 0;
        case WM_LBUTTONDBLCLK:
            if (IsOverlay(window)) OnDoubleClick(app);
            return 0;
        case WM_RBUTTONDOWN:
            if (IsOverlay(window)) {
                // The press only marks a right click as pending, and only when the pet is
                // clickable or Alt is held; the menu opens on the release.
                app.rightClickPending = !app.settings.FullClickThrough || AltHeld();
            }
            return 0;
        case WM_RBUTTONUP:
            if (IsOverlay(window) && app.rightClickPending) {
                app.rightClickPending = false;
                POINT cursor{};
                GetCursorPos(&cursor);
                if (AltHeld()) {
                    // The menu opens once Alt is released, or Alt would close it at once.
                    app.menuWaitsForAlt = true;
                    app.menuPoint = cursor;
                } else {
                    OpenContextMenu(app, cursor);
                }
            }
            return 0;
        case WM_SETCURSOR:
            // Only the client area gets the pet's cursor; other hit-test codes go to
            // DefWindowProcW.
            if (LOWORD(lParam) == HTCLIENT) {
                SetPetCursor(app, window);
                return TRUE;
            }
            break;
        case WM_DISPLAYCHANGE:
            if (IsOverlay(window)) RestartPresentation(app);
            return 0;
        case WM_INPUT:
            HandleRawInput(app.input, reinterpret_cast<HRAWINPUT>(lParam));
            DefWindowProcW(window, message, wParam, lParam);  // lets the system free the record
            return 0;
        case WM_TIMER:
            // Timer ids other than the frame timer are consumed without effect.
            if (wParam == kFrameTimerId) RenderFrameIfDue(app);
            return 0;
        case WM_POWERBROADCAST:
            if (IsOverlay(window) &&
                (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND)) {
                RestartPresentation(app);
            }
            // Every power broadcast returns TRUE, whichever window gets it.
            return TRUE;
        case WM_WTSSESSION_CHANGE:
            if (IsOverlay(window)) OnSessionChange(app, wParam);
            return 0;
        case WM_HOTKEY:
            if (wParam == kHotKeyId) ToggleFullClickThrough(app);
            return 0;
        case WM_PET_TRAY:
            if (lParam == WM_CONTEXTMENU || lParam == WM_LBUTTONUP || lParam == WM_RBUTTONUP) {
                POINT cursor{};
                GetCursorPos(&cursor);
                OpenContextMenu(app, cursor);
            }
            return 0;
        case WM_PET_SHOW:
            ShowPetAgain(app);
            return 0;
        case WM_PET_TAKEOVER:
            QuitApp(app);
            return 0;
        default:
            // The task-bar broadcast is acted on only by the window that owns the tray record, so
            // the icon is added back once.
            if (taskbarCreatedMessage != 0 && message == taskbarCreatedMessage &&
                window == app.trayData.hWnd) {
                AddTrayIcon(app);
                return 0;
            }
            break;
    }
    handled = false;
    return 0;
}

}  // namespace

void SetTaskbarCreatedMessage(UINT message) {
    taskbarCreatedMessage = message;
}

LRESULT CALLBACK PetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Dropped files go to the import along with whether the dressing room is open; with no app,
    // the drop handle is still released through DragFinish.
    if (message == WM_DROPFILES) {
        const HDROP drop = reinterpret_cast<HDROP>(wParam);
        if (theApp != nullptr) {
            DropFiles(*theApp, drop, DressingRoomOpen(*theApp));
        } else {
            DragFinish(drop);
        }
        return 0;
    }
    // A thread's result record is ours from here on, with or without an application to take it.
    if (message == WM_PET_UPDATE_RESULT) {
        std::unique_ptr<UpdateCheckResult> result(reinterpret_cast<UpdateCheckResult*>(lParam));
        // Ownership moves into the receiver; with no app, the record is deleted when result goes
        // out of scope.
        if (theApp != nullptr) ReceiveUpdateCheckResult(*theApp, std::move(result));
        return 0;
    }
    if (message == WM_PET_DOWNLOAD_RESULT) {
        std::unique_ptr<DownloadResult> result(reinterpret_cast<DownloadResult*>(lParam));
        if (theApp != nullptr) ReceiveDownloadResult(*theApp, std::move(result));
        return 0;
    }
    if (theApp != nullptr) {
        bool handled = false;
        const LRESULT result = HandleAppMessage(*theApp, window, message, wParam, lParam, handled);
        if (handled) return result;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Both classes share PetWindowProc; only the overlay class has CS_DBLCLKS, which makes
// WM_LBUTTONDBLCLK arrive for it, and both registrations are attempted even if the first fails.
bool RegisterPetWindowClasses(HINSTANCE instance) {
    WNDCLASSEXW overlay{};
    overlay.cbSize = sizeof(overlay);
    overlay.style = CS_DBLCLKS;
    overlay.lpfnWndProc = PetWindowProc;
    overlay.hInstance = instance;
    overlay.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    overlay.lpszClassName = kOverlayClassName;
    WNDCLASSEXW owner{};
    owner.cbSize = sizeof(owner);
    owner.lpfnWndProc = PetWindowProc;
    owner.hInstance = instance;
    owner.lpszClassName = kTrayOwnerClassName;
    const bool overlayOk = RegisterClassExW(&overlay) != 0;
    const bool ownerOk = RegisterClassExW(&owner) != 0;
    return overlayOk && ownerOk;
}

void EndPointerModes(PetApp& app, bool captureLost) {
    const PointerMode mode = CurrentPointerMode(app);
    // EndPointerMode decides, from the mode, whether a rotation moved and whether capture was
    // lost, what to drop, mirror, store and save.
    const PointerEnd end = EndPointerMode(mode, app.rotateMoved, captureLost);
    // Cleared first: releasing the capture sends WM_CAPTURECHANGED back here.
    app.dragging = false;
    app.resizeCorner = -1;
    app.rotating = false;
    // With no mode under way, returning here after the flags are cleared means a stray capture
    // loss changes nothing.
    if (mode == PointerMode::Idle || app.overlayWindow == nullptr) return;
    if (end.dropHeld) SetHeld(app.pet, false, 0, 0, OverlayPixelsPerUnit(app));
    if (GetCapture() == app.overlayWindow) ReleaseCapture();
    if (end.toggleMirror) {
        app.settings.FlipHorizontal = !app.settings.FlipHorizontal;
        app.rotateClickMirrored = true;
    }
    // The stored position is the window's top-left corner as it is now.
    if (end.storePosition) {
        const ScreenRect rect = OverlayRect(app);
        app.settings.PosX = rect.left;
        app.settings.PosY = rect.top;
    }
    if (end.save) SaveSettings(app.settings);
    // The settings window shows scale, rotation and mirroring.
    if (mode == PointerMode::Resizing || mode == PointerMode::Rotating) RefreshSettingsWindow(app);
}

void QuitApp(PetApp& app) {
    // The keyboard hook is removed first; with an overlay, its WM_DESTROY does the rest of the
    // teardown and posts WM_QUIT, otherwise WM_QUIT is posted here.
    RemoveKeyboardHook(app.input);
    if (app.overlayWindow != nullptr) {
        DestroyWindow(app.overlayWindow);
    } else {
        PostQuitMessage(0);
    }
}
