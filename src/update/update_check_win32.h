#pragma once

#include <windows.h>

#include <string>

// Asks the download host for the newest version on a detached thread, after delayMs, and posts
// `message` with a heap UpdateCheckResult (the receiver's from then on) to `window`.
void StartUpdateCheck(HWND window, UINT message, bool manual, DWORD delayMs);

// UTF-8 as UTF-16; bytes that are not UTF-8 become replacement characters.
std::wstring WidenUtf8(const std::string& text);
