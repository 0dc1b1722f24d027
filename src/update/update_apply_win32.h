#pragma once

#include <string>
#include <vector>

// The start-up switches of the self-update, handled before anything else: deletes a finished
// download ("--cleanup-update") and, run as a downloaded update ("--apply-update"), replaces the
// old program and starts it. True when this process has done its job and should exit.
bool ApplyPendingUpdate(const std::vector<std::wstring>& arguments);
