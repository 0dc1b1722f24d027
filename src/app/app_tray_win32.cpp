/*
 * Adds and removes the notification-area icon. The icon image is drawn once and kept in
 * app.trayIcon, and app.trayData holds the record that removal needs.
 */
#include "app/app_tray_win32.h"

#include "ui/tray_icon_win32.h"

bool AddTrayIcon(PetApp& app) {
    HWND owner = app.trayOwnerWindow != nullptr ? app.trayOwnerWindow : app.overlayWindow;
    if (owner == nullptr) return false;
    if (!app.trayIcon) app.trayIcon = DrawTrayIcon();
    app.trayData = TrayIconRecord(owner, app.trayIcon.Get());
    return RegisterTrayIcon(app.trayData);
}

void RemoveTrayIcon(PetApp& app) {
    if (app.trayData.hWnd != nullptr) UnregisterTrayIcon(app.trayData);
    app.trayData = NOTIFYICONDATAW{};
    app.trayIcon.Reset();
}
