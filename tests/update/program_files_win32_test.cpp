// The files of the self-update: the held download and the replacement by copy and move.
#include "update/program_files_win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_bytes_win32.h"

namespace {

class ProgramFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // TemporaryFolder comes from the header under test; the process id keeps runs apart.
        folder_ =
            TemporaryFolder() + L"mewlark-program-files-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
    }
    // remove_all also takes whatever a failed test left in the folder.
    void TearDown() override { std::filesystem::remove_all(std::filesystem::path(folder_)); }
    std::wstring In(const wchar_t* name) const { return folder_ + L"\\" + name; }

    std::wstring folder_;
};

}  // namespace

// WriteNewHeldFile overwrites the stale file with the program's bytes and returns the handle that
// holds it. While held, a writer is refused even with full sharing, and delete and move fail, yet
// the file still starts as a program; once the handle is reset it can be deleted.
TEST_F(ProgramFilesTest, TheHeldDownloadKeepsWritersAndDeletesOutButStillRuns) {
    const std::wstring path = In(L"held.update.exe");
    WriteAll(path, "a stale download");
    // The test binary's own bytes, so the held copy can run and list its tests.
    const std::string program = ReadAll(OwnProgramPath());
    ASSERT_FALSE(program.empty());
    KernelHandle held = WriteNewHeldFile(path, program);
    ASSERT_TRUE(held);
    EXPECT_TRUE(ReadAll(path) == program);

    const HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_FALSE(DeleteFileW(path.c_str()));
    EXPECT_FALSE(MoveFileW(path.c_str(), In(L"moved.exe").c_str()));

    // This test program, held, still starts (and lists its tests).
    const KernelHandle started = LaunchProgram(path, L"--gtest_list_tests");
    ASSERT_TRUE(started);
    EXPECT_EQ(WaitForSingleObject(started.Get(), 30000), WAIT_OBJECT_0);
    // Preset to 1 so a failed GetExitCodeProcess cannot pass as exit code 0.
    DWORD code = 1;
    GetExitCodeProcess(started.Get(), &code);
    EXPECT_EQ(code, 0u);

    held.Reset();
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

// A replacement that works leaves the new bytes and no ".tmp"; one that fails, on a locked target
// or in a missing folder, returns false and leaves no ".tmp".
TEST_F(ProgramFilesTest, AFileIsReplacedWholeOrLeftAsItWas) {
    const std::wstring source = In(L"new.exe");
    const std::wstring target = In(L"Pet.exe");
    WriteAll(source, "the new program");
    WriteAll(target, "the old program");
    ASSERT_TRUE(ReplaceFileWithCopy(source, target));
    EXPECT_EQ(ReadAll(target), "the new program");
    EXPECT_FALSE(Exists(target + L".tmp"));

    // Kept open without sharing, the target cannot be replaced: it stays, and no ".tmp" is left.
    const KernelHandle locked(
        CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(locked.Get(), INVALID_HANDLE_VALUE);
    WriteAll(source, "a newer program");
    EXPECT_FALSE(ReplaceFileWithCopy(source, target));
    EXPECT_FALSE(Exists(target + L".tmp"));
    const std::wstring missingFolder = In(L"missing\\Pet.exe");
    EXPECT_FALSE(ReplaceFileWithCopy(source, missingFolder));
    EXPECT_FALSE(Exists(missingFolder + L".tmp"));
}
