#pragma once

// Start with Windows: one value in the user's Run key holding the quoted program path. The
// rules here need no registry; run_at_startup_win32.cpp does the I/O.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

inline constexpr wchar_t kRunKeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kRunValueName[] = L"Mewlark";
// The longest program path the entry holds, without the quotes.
inline constexpr std::size_t kMaxProgramPathChars = 519;

// The path in double quotes; empty for an empty path or one longer than the entry holds.
std::wstring QuotePath(std::wstring_view path);

enum class RunValueRemoval { Removed, Missing, Failed };

// The Run value as the rules see it.
struct RunEntryStore {
    std::function<std::size_t()> valueBytes;                // 0 when the value is missing
    std::function<bool(const std::wstring& quoted)> write;  // false when the write failed
    std::function<RunValueRemoval()> remove;
};

// The entry exists and is not empty.
bool RunEntryPresent(const RunEntryStore& store);

// On writes the quoted path (failing without a path); off removes the value, which is also a
// success when it was not there.
bool SetRunEntry(const RunEntryStore& store, bool on, const std::wstring& quotedPath);

// At every start an existing entry is written again with the current path, so it follows the
// program after a move or an update; a missing entry stays missing.
void RefreshRunEntry(const RunEntryStore& store, const std::wstring& quotedPath);
