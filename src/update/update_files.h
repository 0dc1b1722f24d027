#pragma once

// Where a download is written, and which files the update switches may touch.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr wchar_t kTempUpdateFileName[] = L"Mewlark_update.exe";

// The program's path with its final ".exe" (any case) replaced by ".update.exe", or with
// ".update.exe" appended when it has none: C:\Tools\Pet.EXE gives C:\Tools\Pet.update.exe.
std::wstring DownloadPathFor(std::wstring_view programPath);

// "Mewlark_update.exe" in the given folder (with or without its final backslash).
std::wstring TempUpdatePath(std::wstring_view tempFolder);

// Paths compared as Windows compares names: ASCII letters without case, "/" as "\".
bool SamePath(std::wstring_view a, std::wstring_view b);

// A file the download writes for the program at programPath.
bool IsUpdateFileOf(std::wstring_view path, std::wstring_view programPath,
                    std::wstring_view tempFolder);

struct UpdateSwitches {
    bool apply = false;           // "--apply-update" with both of its arguments
    std::uint32_t processId = 0;  // 0 when absent or not a decimal number
    std::wstring target;
    std::wstring cleanupPath;  // "--cleanup-update" with its argument; empty without
};

// From the second argument on; switch names without case, anything else ignored.
UpdateSwitches ParseUpdateSwitches(const std::vector<std::wstring>& arguments);

// What the running program knows of itself and of the process named by "--apply-update".
struct UpdateSelf {
    std::wstring ownPath;
    std::wstring tempFolder;
    std::uint32_t ownProcessId = 0;
    std::wstring namedProcessImage;  // the image path of the process named; empty when unknown
};

// Cleanup deletes only a file the download writes for this program.
bool MayCleanUp(const UpdateSwitches& switches, const UpdateSelf& self);

// Apply runs only from an update file written for the target, for a live other process whose
// own image is the target.
bool MayApply(const UpdateSwitches& switches, const UpdateSelf& self);
