/*
 * Creates the dressing room window and keeps its host callbacks and display scale in a heap
 * RoomWindow, reached through the window's user data. CreateDressingRoom passes that object in as
 * the creation parameter. RoomWindowProc takes it at WM_NCCREATE and deletes it at WM_NCDESTROY,
 * so the host's callbacks stay valid for every message in between. To paint, the window asks the
 * host for a DressingRoomView, renders it into a fresh off-screen surface and copies that to the
 * screen; the owner-drawn button is painted the same way into a surface of its own size. Clicks on
 * the drop zone or the button, and dropped files, are handed to the host.
 */
#include "ui/dressing_room_win32.h"

#include <windowsx.h>

#include <memory>
#include <utility>

#include "base/handles_win32.h"
#include "ui/dressing_room_layout.h"

namespace {

constexpr DWORD kRoomStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kRoomExStyle = WS_EX_TOPMOST | WS_EX_ACCEPTFILES;
// Drops from a lower-integrity program: the drop itself and the messages that carry its data.
constexpr UINT kCopyGlobalData = 0x0049;
// CreateDressingRoom lets each of these through the window's message filter once the window
// exists.
constexpr UINT kDropMessages[] = {WM_DROPFILES, WM_COPYDATA, kCopyGlobalData};

// The window owns this object from WM_NCCREATE to WM_NCDESTROY. The scale is fixed at creation and
// is used for painting, for hit tests and for the button's size.
struct RoomWindow {
    DressingRoomHost host;
    float scale = 1.0f;
};

// Null before WM_NCCREATE has stored the room, and again after WM_NCDESTROY has cleared it.
RoomWindow* RoomOf(HWND window) {
    return reinterpret_cast<RoomWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void Paint(HWND window, RoomWindow& room) {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    // The surface lives only for this paint, and RenderDressingRoomInto sizes it to the scaled
    // client area. When there is no view, or no surface can be made, nothing is drawn, but
    // EndPaint still runs so the update region is validated.
    DibSurface surface;
    if (dc != nullptr && room.host.view &&
        RenderDressingRoomInto(surface, room.scale, room.host.view())) {
        BitBlt(dc, 0, 0, surface.width, surface.height, surface.dc.Get(), 0, 0, SRCCOPY);
    }
    EndPaint(window, &paint);
}

void DrawButton(const DRAWITEMSTRUCT& item, float scale) {
    const int w = item.rcItem.right - item.rcItem.left;
    const int h = item.rcItem.bottom - item.rcItem.top;
    DibSurface surface;
    // An empty item rectangle or a failed surface draws nothing.
    if (w <= 0 || h <= 0 || !surface.Create(w, h)) return;
    {
        // The GDI+ bitmap writes straight into the surface's bits, 4 bytes per pixel with a stride
        // of w * 4. The inner block destroys the Graphics and the Bitmap before the copy, so their
        // drawing is finished first.
        Gdiplus::Bitmap bitmap(w, h, w * 4, PixelFormat32bppPARGB,
                               static_cast<BYTE*>(surface.bits));
        Gdiplus::Graphics graphics(&bitmap);
        PaintRoomButton(graphics, scale, w, h,
                        {(item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0});
    }
    // Completes pending GDI work on this thread before the surface is copied with BitBlt.
    GdiFlush();
    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, w, h, surface.dc.Get(), 0, 0, SRCCOPY);
}

bool CursorInDropZone(HWND window, float scale) {
    POINT cursor{};
    // The cursor is read now and converted to client pixels; if reading or converting fails, it
    // counts as outside the drop zone.
    if (!GetCursorPos(&cursor) || !ScreenToClient(window, &cursor)) return false;
    return DropZoneHitAt(cursor.x, cursor.y, scale);
}

LRESULT CALLBACK RoomWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // The window takes the room over here and frees it at WM_NCDESTROY; a creation that
        // fails before this point leaves it with the caller.
        auto* owner = static_cast<std::unique_ptr<RoomWindow>*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner->release()));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Messages that arrive before WM_NCCREATE find no room and get the default handling.
    RoomWindow* room = RoomOf(window);
    if (room == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the paint covers every pixel
        case WM_PAINT:
            Paint(window, *room);
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID != kRoomButtonId) break;
            DrawButton(*item, room->scale);
            return TRUE;
        }
        case WM_SETCURSOR:
            // Only the client area of this window itself gets the hand, so the button child and
            // the frame keep their own cursors; everywhere else the default handling uses the
            // class arrow.
            if (LOWORD(lParam) == HTCLIENT && reinterpret_cast<HWND>(wParam) == window &&
                CursorInDropZone(window, room->scale)) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_LBUTTONUP:
            // The lParam coordinates are client pixels, tested against the drop zone at the room's
            // scale; a click outside the zone is still reported as handled.
            if (DropZoneHitAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), room->scale) &&
                room->host.chooseFile) {
                room->host.chooseFile();
            }
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kRoomButtonId && HIWORD(wParam) == BN_CLICKED) {
                if (room->host.chooseFile) room->host.chooseFile();
                return 0;
            }
            break;
        case WM_DROPFILES: {
            const HDROP drop = reinterpret_cast<HDROP>(wParam);
            // Without a handler the drop handle is released here, because each WM_DROPFILES handle
            // has to be finished by someone.
            if (room->host.filesDropped) {
                room->host.filesDropped(drop);
            } else {
                DragFinish(drop);
            }
            return 0;
        }
        // closed runs while the room and its host still exist; they are freed only at
        // WM_NCDESTROY.
        case WM_DESTROY:
            if (room->host.closed) room->host.closed();
            return 0;
        case WM_NCDESTROY:
            // The user data is cleared before the delete, so no later lookup can reach the freed
            // room.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete room;
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterRoomClass(HINSTANCE instance) {
    // Once registration has succeeded it is not tried again, and a class that already exists
    // counts as success.
    static bool registered = false;
    if (registered) return true;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = RoomWindowProc;
    windowClass.hInstance = instance;
    // No background brush is set: WM_ERASEBKGND is answered without erasing, and WM_PAINT fills
    // the area.
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kRoomClassName;
    registered =
        RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return registered;
}

}  // namespace

float ScreenDisplayScale() {
    const WindowDC screen(nullptr);
    return RoomScaleForDpi(screen.Get() != nullptr ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0);
}

HWND CreateDressingRoom(HINSTANCE instance, float scale, DressingRoomHost host) {
    if (!RegisterRoomClass(instance)) return nullptr;
    const RoomPixelSize client = RoomClientSize(scale);
    RECT frame{0, 0, client.width, client.height};
    // Grows the client rectangle to the outer frame size for this style and extended style, so the
    // client area gets exactly the scaled room size.
    AdjustWindowRectEx(&frame, kRoomStyle, FALSE, kRoomExStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT work{};
    // Centres the window in the work area. If that area cannot be read, the full primary screen is
    // used instead. Example: a work area 1920 wide and a frame 600 wide give x = (1920 - 600) / 2
    // = 660.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }
    const int x = work.left + (work.right - work.left - width) / 2;
    const int y = work.top + (work.bottom - work.top - height) / 2;

    // If creation fails before WM_NCCREATE, room still owns the object and frees it on return;
    // from WM_NCCREATE on, the window owns it.
    auto room = std::make_unique<RoomWindow>();
    room->host = std::move(host);
    room->scale = scale;
    const HWND window = CreateWindowExW(kRoomExStyle, kRoomClassName, kRoomTitle, kRoomStyle, x, y,
                                        width, height, nullptr, nullptr, instance, &room);
    if (window == nullptr) return nullptr;

    for (UINT message : kDropMessages) {
        ChangeWindowMessageFilterEx(window, message, MSGFLT_ALLOW, nullptr);
    }
    DragAcceptFiles(window, TRUE);
    // The button's rectangle comes from the room layout converted to pixels. Its control id,
    // passed in the menu argument, is how WM_DRAWITEM and WM_COMMAND recognise it.
    const ScreenRect button = RoomRectToPixels(kRoomButton, scale);
    CreateWindowExW(
        0, L"BUTTON", kRoomButtonCaption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
        button.left, button.top, button.right - button.left, button.bottom - button.top, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRoomButtonId)), instance, nullptr);
    return window;
}

bool RenderDressingRoom(HWND window, DibSurface& surface) {
    // Checking the window procedure first makes sure the user data really holds a RoomWindow
    // before it is cast.
    if (window == nullptr ||
        GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(RoomWindowProc)) {
        return false;
    }
    RoomWindow* room = RoomOf(window);
    if (room == nullptr || !room->host.view) return false;
    return RenderDressingRoomInto(surface, room->scale, room->host.view());
}
