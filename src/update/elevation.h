#pragma once

// Running with administrator rights: the system withholds the keys of elevated programs from
// an unelevated one, so the pet can restart itself elevated.

// What the elevated copy is started with: it replaces this instance and never asks again.
inline constexpr wchar_t kElevatedRelaunchArguments[] = L"--takeover --no-elevate";

// At start: relaunch elevated when the user asked for it, the process is not elevated yet and
// this run was not itself such a relaunch.
constexpr bool ShouldRelaunchElevated(bool runAsAdmin, bool elevated, bool noElevateSwitch) {
    return runAsAdmin && !elevated && !noElevateSwitch;
}
