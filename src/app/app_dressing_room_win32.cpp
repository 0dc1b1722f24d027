/*
 * Opens the dressing-room window, or brings forward the one already open, and connects it to the
 * application through a DressingRoomHost of callbacks. The callbacks capture the PetApp by
 * reference, so the app must outlive the window. The closed callback clears
 * app.dressingRoomWindow, and that null handle is what lets the next OpenDressingRoom create a new
 * window.
 */
#include "app/app_windows_win32.h"

#include "app/skin_import_win32.h"
#include "app/skins_in_use_win32.h"
#include "ui/dressing_room_layout.h"
#include "ui/dressing_room_win32.h"

namespace {

DressingRoomHost HostFor(PetApp& app) {
    DressingRoomHost host;
    host.view = [&app] {
        return DressingRoomView{app.settings, CurrentCatSkin(app), CurrentKeyboardSkin(app),
                                app.importStatus.text, app.importStatus.kind};
    };
    host.chooseFile = [&app] { ChooseCatSkinFile(app, DressingRoomOpen(app)); };
    host.filesDropped = [&app](HDROP drop) { DropFiles(app, drop, DressingRoomOpen(app)); };
    host.closed = [&app] { app.dressingRoomWindow = nullptr; };
    return host;
}

}  // namespace

void OpenDressingRoom(PetApp& app) {
    if (app.dressingRoomWindow != nullptr) {
        InvalidateRect(app.dressingRoomWindow, nullptr, FALSE);
        RefreshSettingsWindow(app);
        ShowWindow(app.dressingRoomWindow, SW_SHOWNORMAL);
        SetForegroundWindow(app.dressingRoomWindow);
        return;
    }
    const HWND window =
        CreateDressingRoom(GetModuleHandleW(nullptr), ScreenDisplayScale(), HostFor(app));
    // On failure the handle stays null and no greeting is set, so the next call tries again.
    if (window == nullptr) return;
    app.dressingRoomWindow = window;
    SetImportStatus(app, kRoomGreeting, ImportStatusKind::Neutral);
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
}
