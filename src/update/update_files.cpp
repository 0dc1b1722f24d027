/*
 * Names the files the self-update writes and decides which command-line requests to honour. All
 * path comparisons go through FoldPathChar, which lowers ASCII letters and turns "/" into "\\", so
 * DownloadPathFor, TempUpdatePath and IsUpdateFileOf agree on one download name per program.
 * ParseUpdateSwitches only reads the arguments. MayCleanUp and MayApply then check those arguments
 * against what the process knows of itself before any file is deleted or replaced.
 */
#include "update/update_files.h"

#include <charconv>

namespace {

constexpr std::wstring_view kExe = L".exe";
constexpr std::wstring_view kUpdateExe = L".update.exe";

// Only ASCII A to Z fold; every other character compares as it is.
wchar_t FoldPathChar(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c - L'A' + L'a');
    return c == L'/' ? L'\\' : c;
}

bool SameSwitchName(std::wstring_view argument, std::wstring_view name) {
    if (argument.size() != name.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (FoldPathChar(argument[i]) != FoldPathChar(name[i])) return false;
    }
    return true;
}

// Every character must be an ASCII digit. "123" gives 123, while "12a", "-1" and "" give 0, as
// does a value beyond uint32, which from_chars reports as out of range.
std::uint32_t ParseProcessId(std::wstring_view text) {
    std::string narrow;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return 0;
        narrow += static_cast<char>(c);
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    return error == std::errc() && end == narrow.data() + narrow.size() ? value : 0;
}

}  // namespace

std::wstring DownloadPathFor(std::wstring_view programPath) {
    // The suffix check folds case, so "Pet.EXE" loses its ".EXE". A path shorter than four
    // characters, or one ending otherwise, is kept whole.
    if (programPath.size() >= kExe.size() &&
        SamePath(programPath.substr(programPath.size() - kExe.size()), kExe)) {
        programPath.remove_suffix(kExe.size());
    }
    return std::wstring(programPath) + std::wstring(kUpdateExe);
}

std::wstring TempUpdatePath(std::wstring_view tempFolder) {
    std::wstring path(tempFolder);
    // An empty folder gives the bare file name with no separator.
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') path += L'\\';
    return path + kTempUpdateFileName;
}

bool SamePath(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldPathChar(a[i]) != FoldPathChar(b[i])) return false;
    }
    return true;
}

bool IsUpdateFileOf(std::wstring_view path, std::wstring_view programPath,
                    std::wstring_view tempFolder) {
    // Empty inputs never match, so an empty path is never taken for an update file.
    if (path.empty() || programPath.empty()) return false;
    if (SamePath(path, DownloadPathFor(programPath))) return true;
    // An empty temp folder rules out the second candidate instead of matching a bare file name.
    return !tempFolder.empty() && SamePath(path, TempUpdatePath(tempFolder));
}

UpdateSwitches ParseUpdateSwitches(const std::vector<std::wstring>& arguments) {
    UpdateSwitches switches;
    // Index 0 is the program itself. A switch without enough arguments after it is ignored like
    // any other word, and a repeated complete switch overwrites the earlier one. For example,
    // {exe, --apply-update, 42, C:\a.exe} gives apply, processId 42 and target C:\a.exe.
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (SameSwitchName(arguments[i], L"--apply-update") && i + 2 < arguments.size()) {
            switches.apply = true;
            switches.processId = ParseProcessId(arguments[i + 1]);
            switches.target = arguments[i + 2];
            i += 2;
        } else if (SameSwitchName(arguments[i], L"--cleanup-update") && i + 1 < arguments.size()) {
            switches.cleanupPath = arguments[i + 1];
            i += 1;
        }
    }
    return switches;
}

bool MayCleanUp(const UpdateSwitches& switches, const UpdateSelf& self) {
    // Even a path with an update name is refused when it is the running program's own file.
    return !switches.cleanupPath.empty() && !SamePath(switches.cleanupPath, self.ownPath) &&
           IsUpdateFileOf(switches.cleanupPath, self.ownPath, self.tempFolder);
}

bool MayApply(const UpdateSwitches& switches, const UpdateSelf& self) {
    // Every condition must hold: a nonzero process id other than our own, whose image path equals
    // the target; a target other than ourselves; and our own path being the target's download name
    // or the temp update file.
    return switches.apply && switches.processId != 0 && switches.processId != self.ownProcessId &&
           !switches.target.empty() && !self.namedProcessImage.empty() &&
           SamePath(switches.target, self.namedProcessImage) &&
           !SamePath(switches.target, self.ownPath) &&
           IsUpdateFileOf(self.ownPath, switches.target, self.tempFolder);
}
