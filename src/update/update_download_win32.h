#pragma once

#include <windows.h>

// Downloads the program on a detached thread and posts `message` with a heap DownloadResult
// (the receiver's from then on) to `window`. False when the thread could not start.
bool StartDownloadThread(HWND window, UINT message);
