#include "ui/tray_balloon_win32.h"

#include <shellapi.h>

#include <iterator>

#include "ui/balloon_text.h"
#include "ui/tray_icon_win32.h"

void ShowTrayBalloon(HWND trayOwner, const wchar_t* title, const wchar_t* text) {
    if (trayOwner == nullptr) return;
    // Only the balloon changes: the icon, tip and callback of the registration stay.
    NOTIFYICONDATAW record{};
    record.cbSize = sizeof(record);
    record.hWnd = trayOwner;
    record.uID = kTrayIconId;
    record.uFlags = NIF_INFO;
    record.dwInfoFlags = NIIF_INFO | NIIF_NOSOUND;
    // Cut explicitly: a checked copy of a text longer than the field would end the process.
    CopyTruncated(title != nullptr ? title : L"", record.szInfoTitle,
                  std::size(record.szInfoTitle));
    CopyTruncated(text != nullptr ? text : L"", record.szInfo, std::size(record.szInfo));
    Shell_NotifyIconW(NIM_MODIFY, &record);
}
