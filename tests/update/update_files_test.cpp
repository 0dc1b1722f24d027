/*
 * Tests how update file paths are named and which command-line requests the updater will act on.
 * DownloadPathFor and TempUpdatePath name the two places a downloaded update may be written.
 * ParseUpdateSwitches reads --apply-update and --cleanup-update from the argument list. MayCleanUp
 * and MayApply then check the parsed switches against an UpdateSelf describing the running
 * program, so a request is acted on only when its path or target belongs to this program.
 */
#include "update/update_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DownloadPathTest, FinalExeReplacedInAnyCase) {
    struct Case {
        const wchar_t* program;
        const wchar_t* download;
    };
    // A trailing .exe is replaced whatever its case. A name without it, or with .exe elsewhere in
    // it, gets .update.exe appended to the whole name, as the last two rows show.
    const Case cases[] = {
        {LR"(C:\Tools\Pet.EXE)", LR"(C:\Tools\Pet.update.exe)"},
        {LR"(C:\Tools\Mewlark.exe)", LR"(C:\Tools\Mewlark.update.exe)"},
        {LR"(C:\Tools\Mewlark)", LR"(C:\Tools\Mewlark.update.exe)"},
        {LR"(C:\exe.d\Pet.exe.bak)", LR"(C:\exe.d\Pet.exe.bak.update.exe)"},
    };
    for (const Case& c : cases) EXPECT_EQ(DownloadPathFor(c.program), c.download) << c.program;
    EXPECT_EQ(TempUpdatePath(LR"(C:\Temp\)"), LR"(C:\Temp\Mewlark_update.exe)");
    // The folder is joined with exactly one separator whether or not it already ends in one.
    EXPECT_EQ(TempUpdatePath(LR"(C:\Temp)"), LR"(C:\Temp\Mewlark_update.exe)");
}

TEST(UpdateSwitchesTest, ParsedFromTheSecondArgument) {
    struct Case {
        std::vector<std::wstring> arguments;
        bool apply;
        std::uint32_t processId;
        std::wstring target;
        std::wstring cleanup;
    };
    // The switch name matches in any case. Apply needs both a process id and a target after it. An
    // id that is not all digits, overflows 32 bits or is negative becomes 0 while apply stays
    // true, and MayApply refuses a zero id. The first argument is always the program path, so a
    // switch in that position is ignored.
    const Case cases[] = {
        {{L"p.exe", L"--apply-update", L"42", LR"(C:\P.exe)"}, true, 42, LR"(C:\P.exe)", L""},
        {{L"p.exe", L"--APPLY-UPDATE", L"42", L"t"}, true, 42, L"t", L""},
        {{L"p.exe", L"--apply-update", L"42"}, false, 0, L"", L""},  // one argument only
        {{L"p.exe", L"--apply-update", L"4x2", L"t"}, true, 0, L"t", L""},
        {{L"p.exe", L"--apply-update", L"99999999999", L"t"}, true, 0, L"t", L""},
        {{L"p.exe", L"--apply-update", L"-1", L"t"}, true, 0, L"t", L""},
        {{L"p.exe", L"--takeover", L"--cleanup-update", L"d"}, false, 0, L"", L"d"},
        {{L"p.exe", L"--cleanup-update"}, false, 0, L"", L""},
        {{L"--cleanup-update", L"d"}, false, 0, L"", L""},  // the program's own path
    };
    for (const Case& c : cases) {
        const UpdateSwitches s = ParseUpdateSwitches(c.arguments);
        EXPECT_EQ(s.apply, c.apply) << c.arguments.size();
        EXPECT_EQ(s.processId, c.processId);
        EXPECT_EQ(s.target, c.target);
        EXPECT_EQ(s.cleanupPath, c.cleanup);
    }
}

TEST(UpdateSwitchesTest, CleanupTouchesOnlyTheDownloadsOfThisProgram) {
    // The fields are the running file's path, the temporary folder, this process's id, and a
    // fourth path that the apply cases below use as the live target's image, empty when that
    // process is gone.
    const UpdateSelf self{LR"(C:\Tools\Pet.exe)", LR"(C:\Temp\)", 7, L""};
    struct Case {
        const wchar_t* path;
        bool allowed;
    };
    // Case and slash direction are ignored, but the path is not normalised. A route through .. is
    // refused even though it resolves to an allowed file. Only this program's two download names
    // qualify.
    const Case cases[] = {
        {LR"(C:\Tools\Pet.update.exe)", true},
        {LR"(c:/tools/PET.UPDATE.EXE)", true},
        {LR"(C:\Temp\Mewlark_update.exe)", true},
        {LR"(C:\Tools\Pet.exe)", false},
        {LR"(C:\Tools\Other.update.exe)", false},
        {LR"(C:\Users\me\Documents\thesis.docx)", false},
        {LR"(C:\Tools\..\Tools\Pet.update.exe)", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        UpdateSwitches s;
        s.cleanupPath = c.path;
        EXPECT_EQ(MayCleanUp(s, self), c.allowed) << c.path;
    }
}

TEST(UpdateSwitchesTest, ApplyOnlyFromAnUpdateFileForItsLiveTarget) {
    const std::wstring target = LR"(C:\Tools\Pet.exe)";
    const UpdateSelf fromDownload{LR"(C:\Tools\Pet.update.exe)", LR"(C:\Temp)", 7, target};
    const UpdateSelf fromTemp{LR"(C:\Temp\Mewlark_update.exe)", LR"(C:\Temp)", 7, target};
    struct Case {
        const char* what;
        UpdateSelf self;
        UpdateSwitches switches;
        bool allowed;
    };
    // Each refused row breaks exactly one condition. The conditions are: the switches parsed, a
    // nonzero id other than this process's own, a live target process whose image is the named
    // target, and a running file that is that target's download or the temporary update file.
    const Case cases[] = {
        {"beside the program", fromDownload, {true, 42, target, L""}, true},
        {"from the temporary folder", fromTemp, {true, 42, target, L""}, true},
        {"not parsed", fromDownload, {false, 42, target, L""}, false},
        {"process id 0", fromDownload, {true, 0, target, L""}, false},
        {"its own process id", fromDownload, {true, 7, target, L""}, false},
        {"the process is gone",
         {fromDownload.ownPath, LR"(C:\Temp)", 7, L""},
         {true, 42, target, L""},
         false},
        {"another process's image",
         {fromDownload.ownPath, LR"(C:\Temp)", 7, LR"(C:\Win\x.exe)"},
         {true, 42, target, L""},
         false},
        {"target is not that process", fromDownload, {true, 42, LR"(C:\Win\x.exe)", L""}, false},
        {"not an update file",
         {LR"(C:\Tools\Copy.exe)", LR"(C:\Temp)", 7, target},
         {true, 42, target, L""},
         false},
        {"an update file of another program",
         {LR"(C:\Tools\Other.update.exe)", LR"(C:\Temp)", 7, target},
         {true, 42, target, L""},
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(MayApply(c.switches, c.self), c.allowed) << c.what;
}
