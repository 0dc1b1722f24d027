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
