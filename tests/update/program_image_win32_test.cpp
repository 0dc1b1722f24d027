// The program-image check on real files: the program itself, this console test and a DLL.
// (The program carries data past its last section, so only a deeper cut shows in its image;
// the announced length catches the rest.)
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "update/program_image.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::filesystem::path ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    return path;
}

}  // namespace

TEST(ProgramImageWin32Test, TheProgramRunsAConsoleProgramAndADllDoNot) {
    const std::string program = ReadFile(std::filesystem::path(MEWLARK_BINARY_DIR) / "Mewlark.exe");
    ASSERT_GT(program.size(), 50000u);
    EXPECT_EQ(CheckProgramImage(program), ProgramImageCheck::Runnable);
    EXPECT_EQ(CheckProgramImage(std::string_view(program).substr(0, program.size() / 2)),
              ProgramImageCheck::SectionPastEnd);

    const std::string console = ReadFile(ModulePath(nullptr));
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(CheckProgramImage(console), ProgramImageCheck::NotGui);

    const std::string dll = ReadFile(ModulePath(GetModuleHandleW(L"kernel32.dll")));
    ASSERT_FALSE(dll.empty());
    EXPECT_EQ(CheckProgramImage(dll), ProgramImageCheck::NotAProgram);
}
