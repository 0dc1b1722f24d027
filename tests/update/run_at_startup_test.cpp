/*
 * Tests the Run-entry logic against an in-memory store, and the rule for relaunching elevated.
 * FakeRunKey hands out a RunEntryStore whose three callbacks read and change the fake's own
 * fields. Each test therefore sets failure flags first, then calls SetRunEntry, RunEntryPresent or
 * RefreshRunEntry, and then inspects value and writes. QuotePath is checked right at its length
 * limit, and ShouldRelaunchElevated is checked over a table of flag combinations.
 */
#include "update/run_at_startup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "update/elevation.h"

namespace {

// A Run key in memory whose writes and removals can be made to fail.
struct FakeRunKey {
    // An empty optional means no Run value exists; a present one holds the stored string exactly
    // as written.
    std::optional<std::wstring> value;
    bool writesFail = false;
    bool removalFails = false;
    int writes = 0;

    // Each lambda captures this, so a store must not outlive its FakeRunKey. Every call builds a
    // fresh store over the same fields, which is why repeated Store() calls see earlier writes.
    RunEntryStore Store() {
        RunEntryStore store;
        store.valueBytes = [this] {
            // Reports the byte size of a registry string including its terminating null. For
            // example, 5 characters give (5 + 1) * 2 = 12 bytes with the 2-byte wchar_t of
            // Windows.
            return value ? (value->size() + 1) * sizeof(wchar_t) : std::size_t{0};
        };
        store.write = [this](const std::wstring& quoted) {
            // Counted before the failure check, so a test can tell a refused write apart from no
            // attempt at all.
            ++writes;
            if (writesFail) return false;
            value = quoted;
            return true;
        };
        store.remove = [this] {
            // Order matters: a forced failure is reported even when a value exists, and only
            // otherwise does an absent value give Missing.
            if (removalFails) return RunValueRemoval::Failed;
            if (!value) return RunValueRemoval::Missing;
            value.reset();
            return RunValueRemoval::Removed;
        };
        return store;
    }
};

TEST(QuotePath, QuotesPathsUpToTheLongestTheEntryHolds) {
    EXPECT_EQ(QuotePath(L"C:\\Program Files\\Mewlark\\Mewlark.exe"),
              L"\"C:\\Program Files\\Mewlark\\Mewlark.exe\"");
    const std::wstring longest(kMaxProgramPathChars, L'a');
    EXPECT_EQ(QuotePath(longest), L"\"" + longest + L"\"");
    // A path one character over kMaxProgramPathChars yields an empty string rather than a quoted
    // prefix.
    EXPECT_EQ(QuotePath(longest + L"a"), L"") << "a cut path would start something else";
    EXPECT_EQ(QuotePath(L""), L"");
}

TEST(RunEntry, OnWritesTheQuotedPathAndOffRemovesIt) {
    FakeRunKey key;
    EXPECT_FALSE(RunEntryPresent(key.Store()));
    EXPECT_TRUE(SetRunEntry(key.Store(), true, L"\"C:\\a\\Mewlark.exe\""));
    EXPECT_EQ(key.value, L"\"C:\\a\\Mewlark.exe\"");
    EXPECT_TRUE(RunEntryPresent(key.Store()));
    EXPECT_TRUE(SetRunEntry(key.Store(), false, L""));
    EXPECT_FALSE(key.value.has_value());
    // Removal that finds nothing (Missing) still counts as success.
    EXPECT_TRUE(SetRunEntry(key.Store(), false, L"")) << "off when already off succeeds";
}

TEST(RunEntry, FailuresAreReportedAsFailures) {
    FakeRunKey noPath;
    EXPECT_FALSE(SetRunEntry(noPath.Store(), true, L"")) << "no path obtained";
    EXPECT_EQ(noPath.writes, 0) << "nothing is written without a path";

    FakeRunKey denied;
    denied.writesFail = true;
    EXPECT_FALSE(SetRunEntry(denied.Store(), true, L"\"C:\\a.exe\""));
    // A refused write leaves value empty, so presence stays false afterwards.
    EXPECT_FALSE(RunEntryPresent(denied.Store()));

    FakeRunKey locked;
    locked.value = L"\"C:\\a.exe\"";
    locked.removalFails = true;
    // The value exists but cannot be removed, and the removal failure surfaces as false.
    EXPECT_FALSE(SetRunEntry(locked.Store(), false, L""));
}

TEST(RunEntry, TheStartRewriteFollowsTheProgramOnlyWhenTheEntryExists) {
    FakeRunKey on;
    on.value = L"\"C:\\old place\\Mewlark.exe\"";
    RefreshRunEntry(on.Store(), L"\"D:\\new place\\Mewlark.exe\"");
    EXPECT_EQ(on.value, L"\"D:\\new place\\Mewlark.exe\"");

    FakeRunKey off;
    RefreshRunEntry(off.Store(), L"\"D:\\new place\\Mewlark.exe\"");
    // RefreshRunEntry only rewrites a value that already exists; with none present it makes no
    // write at all.
    EXPECT_FALSE(off.value.has_value()) << "the start must not turn the option on";
    EXPECT_EQ(off.writes, 0);
}

TEST(Elevation, RelaunchesOnlyWhenAskedNotElevatedAndNotAlreadyARelaunch) {
    struct Case {
        bool runAsAdmin, elevated, noElevate, relaunch;
    };
    // Only the first row relaunches: it is asked to run as admin, is not already elevated, and was
    // not started with the no-elevate switch.
    const Case cases[] = {
        {true, false, false, true}, {false, false, false, false}, {true, true, false, false},
        {true, false, true, false}, {true, true, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShouldRelaunchElevated(c.runAsAdmin, c.elevated, c.noElevate), c.relaunch)
            << c.runAsAdmin << c.elevated << c.noElevate;
    }
    // The relaunch carries the no-elevate switch, so by the fourth row the relaunched process
    // never relaunches again.
    EXPECT_STREQ(kElevatedRelaunchArguments, L"--takeover --no-elevate");
}

}  // namespace
