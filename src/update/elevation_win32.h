#pragma once

// This process's token is elevated.
bool ProcessElevated();

// Starts the program again with administrator rights ("runas") and the given arguments; true
// when the shell started it, which means the user accepted the prompt.
bool RelaunchElevated(const wchar_t* arguments);
