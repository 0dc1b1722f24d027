#pragma once

// The notification-area icon: its image, drawn once, and its registration record.

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "base/gdiplus_include_win32.h"
#include "base/handles_win32.h"

inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT kTrayCallbackMessage = WM_APP + 1;
inline constexpr int kTrayIconPixels = 32;
inline constexpr wchar_t kTrayTip[] = L"Mewlark 黑猫键盘桌宠 (右键/左键打开菜单)";

// The cat's head on a transparent ground, anti-aliased, 32 x 32 premultiplied; GDI+ must be
// running. Null when a call failed.
std::unique_ptr<Gdiplus::Bitmap> DrawTrayIconBitmap();
// That image as an icon; empty when a call failed.
IconHandle DrawTrayIcon();

// The registration of `icon` for `owner`: message, icon and tip.
NOTIFYICONDATAW TrayIconRecord(HWND owner, HICON icon);

bool RegisterTrayIcon(const NOTIFYICONDATAW& record);
void UnregisterTrayIcon(const NOTIFYICONDATAW& record);
