#pragma once

// The files and processes of the self-update.

#include <windows.h>

#include <string>
#include <string_view>

#include "base/handles_win32.h"

// This program's file, at any length.
std::wstring OwnProgramPath();
// The user's temporary folder, with its final backslash; empty when unknown.
std::wstring TemporaryFolder();

// Writes bytes to a file that did not exist (a stale download of ours is deleted first), then
// holds it open for reading only, denying writes and deletes, once it reads back exactly as
// written. Empty on any failure, with nothing left at the path.
KernelHandle WriteNewHeldFile(const std::wstring& path, std::string_view bytes);

// Replaces target with a copy of source as every file of the program is replaced: a copy to
// target + ".tmp", flushed, then moved over target with write-through; on failure the ".tmp" is
// removed and target is left as it was.
bool ReplaceFileWithCopy(const std::wstring& source, const std::wstring& target);

// Starts path with the command line "path" arguments: no inheritance, no flags. The process
// handle, or empty when it did not start.
KernelHandle LaunchProgram(const std::wstring& path, const std::wstring& arguments);

// The handover from the old instance to the downloaded program: the old one waits on this event
// until the new one has seen it.
std::wstring HandoverEventName(DWORD oldProcessId);
