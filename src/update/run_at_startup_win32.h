#pragma once

#include <string>

// The program's module path; empty when it cannot be obtained or is longer than the Run entry
// holds.
std::wstring ProgramModulePath();

// The program's module path in double quotes, or empty when it cannot be obtained.
std::wstring QuotedProgramPath();

// True when the Run value exists and is not empty.
bool IsRunAtStartup();

// Writes (on) or removes (off) the Run value; true on success, and for off also when the value
// was not there. Callers showing the state read it back with IsRunAtStartup.
bool SetRunAtStartup(bool on);

// At start: an existing Run value is rewritten with the current program path.
void RefreshRunAtStartup();
