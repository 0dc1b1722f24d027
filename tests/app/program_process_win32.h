#pragma once

// For the tests that start the real program: waiting, and ending what a test left running.

#include <windows.h>

#include "base/handles_win32.h"

inline constexpr wchar_t kProgramOverlayClass[] = L"MewlarkOverlayWindowClass";
inline constexpr wchar_t kProgramTrayOwnerClass[] = L"MewlarkTrayOwnerClass";

// Polls until the condition holds or the time is up.
template <typename Condition>
bool WaitUntil(Condition condition, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (condition()) return true;
        Sleep(50);
    }
    return condition();
}

// Ends whatever instance is still around, so one test never sees another's windows.
inline void EndStrayInstances() {
    for (int i = 0; i < 20; ++i) {
        HWND window = FindWindowW(kProgramOverlayClass, nullptr);
        if (window == nullptr) window = FindWindowW(kProgramTrayOwnerClass, nullptr);
        if (window == nullptr) return;
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (const KernelHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
            process) {
            TerminateProcess(process.Get(), 99);
            WaitForSingleObject(process.Get(), 5000);
        }
        Sleep(100);
    }
}

// A key pressed and released as the user would type it (virtual key and scan code), for the
// program's menu and windows; a short pause lets the program take it.
inline void PressKey(WORD virtualKey) {
    INPUT input[2] = {};
    for (INPUT& key : input) {
        key.type = INPUT_KEYBOARD;
        key.ki.wVk = virtualKey;
        key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    }
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    Sleep(80);
}
