// The Run value of this test program in the prefix's registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "update/run_at_startup.h"
#include "update/run_at_startup_win32.h"

namespace {

std::wstring StoredRunValue(DWORD* type = nullptr, DWORD* bytes = nullptr) {
    wchar_t buffer[1024] = {};
    DWORD size = sizeof(buffer);
    DWORD kind = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, RRF_RT_ANY | RRF_NOEXPAND,
                     &kind, buffer, &size) != ERROR_SUCCESS)
        return L"<none>";
    if (type != nullptr) *type = kind;
    if (bytes != nullptr) *bytes = size;
    return buffer;
}

class RunAtStartupTest : public ::testing::Test {
protected:
    // Switching the entry off both before and after every test leaves no Run value for this test
    // program, whatever a test's outcome.
    void SetUp() override { SetRunAtStartup(false); }
    void TearDown() override { SetRunAtStartup(false); }
};

TEST_F(RunAtStartupTest, OnStoresTheQuotedPathWithItsNullAndOffRemovesIt) {
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    const std::wstring quoted = L"\"" + std::wstring(module) + L"\"";
    EXPECT_EQ(QuotedProgramPath(), quoted);

    EXPECT_FALSE(IsRunAtStartup());
    ASSERT_TRUE(SetRunAtStartup(true));
    DWORD type = 0;
    DWORD bytes = 0;
    EXPECT_EQ(StoredRunValue(&type, &bytes), quoted);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // The stored size counts the terminating null: (length + 1) * 2 bytes.
    EXPECT_EQ(bytes, (quoted.size() + 1) * sizeof(wchar_t));
    EXPECT_TRUE(IsRunAtStartup());

    EXPECT_TRUE(SetRunAtStartup(false));
    EXPECT_EQ(StoredRunValue(), L"<none>");
    EXPECT_FALSE(IsRunAtStartup());
    EXPECT_TRUE(SetRunAtStartup(false)) << "off when already off";
}

TEST_F(RunAtStartupTest, TheStartRewriteFollowsTheProgramAndLeavesOffAlone) {
    RefreshRunAtStartup();
    EXPECT_EQ(StoredRunValue(), L"<none>");

    const std::wstring old = L"\"C:\\old place\\Mewlark.exe\"";
    // Writes a stale path directly, bypassing SetRunAtStartup, to stand for an entry left by the
    // program at an older location.
    RegSetKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, REG_SZ, old.c_str(),
                    static_cast<DWORD>((old.size() + 1) * sizeof(wchar_t)));
    RefreshRunAtStartup();
    // Because a value existed, the refresh replaced it with this test program's own quoted path.
    EXPECT_EQ(StoredRunValue(), QuotedProgramPath());
}

}  // namespace
