/*
 * Checks the owning-handle wrappers. UniqueHandle's move, reset, out and release rules are tested
 * through a fake free function that records integer handles. NamedMutex is tested for the error
 * Create leaves behind and for when its name comes free. OwnFile and CloseChecked are tested on a
 * failed open and on a real temporary file. Each UniqueHandle case runs inside its own function,
 * so every owner's destructor has fired before the recorded frees are compared.
 */
#include "base/handles_win32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Handles are small numbers; freeing one writes it down.
std::vector<int> freed;

// The deleter for Owner: turns the pointer value back into the small number and appends it to the
// global `freed`.
void WriteDownFree(int* handle) {
    freed.push_back(static_cast<int>(reinterpret_cast<std::intptr_t>(handle)));
}

using Owner = UniqueHandle<int*, WriteDownFree>;

// Packs a number into a pointer value; these pointers are only compared and recorded, never
// dereferenced.
int* Handle(int n) {
    return reinterpret_cast<int*>(static_cast<std::intptr_t>(n));
}

TEST(UniqueHandleTest, EveryHandleIsFreedExactlyOnce) {
    struct Case {
        const char* what;
        void (*run)();
        std::vector<int> freed;  // in the order freed
    };
    const Case cases[] = {
        {"a moved-from owner frees nothing",
         [] {
             Owner from(Handle(1));
             // Only `to` frees 1 on destruction; the moved-from `from` must free nothing.
             Owner to(std::move(from));
         },
         {1}},
        {"move assignment frees the handle it replaces",
         [] {
             Owner from(Handle(1));
             Owner to(Handle(2));
             // Expected {2, 1}: the assignment frees 2 at once, then `to` frees 1 at scope end and
             // `from` frees nothing.
             to = std::move(from);
         },
         {2, 1}},
        {"moving onto itself keeps the handle",
         [] {
             Owner owner(Handle(1));
             Owner& same = owner;
             // Self-move-assignment through a reference must neither free the handle nor drop it,
             // so it is freed once, at scope end.
             owner = std::move(same);
         },
         {1}},
        {"reset frees once, however often it is called",
         [] {
             Owner owner(Handle(1));
             owner.Reset(Handle(2));
             // Reset(Handle(2)) frees 1, and the first empty Reset frees 2. The second Reset and
             // the destructor find the owner empty.
             owner.Reset();
             owner.Reset();
         },
         {1, 2}},
        {"out frees the old handle before the call fills in a new one",
         [] {
             // Out frees 1 when called; the 2 written through it is then freed by the destructor.
             Owner owner(Handle(1));
             *owner.Out() = Handle(2);
         },
         {1, 2}},
        {"a released handle is the caller's",
         [] {
             Owner owner(Handle(1));
             // Release hands back the value without freeing it, so the list stays empty.
             EXPECT_EQ(owner.Release(), Handle(1));
         },
         {}},
    };
    for (const Case& c : cases) {
        // `freed` is global, so it is cleared before each case.
        freed.clear();
        c.run();
        EXPECT_EQ(freed, c.freed) << c.what;
    }
}

// The single-instance check reads GetLastError right after Create and relies on the name
// coming free once every holder has closed it.
TEST(NamedMutexTest, CreateKeepsTheErrorAndTheNameFreesWithTheLastHolder) {
    // The process id in the name keeps concurrent runs of this test from sharing one mutex.
    const std::wstring name = L"Local\\MewlarkHandlesTest" + std::to_wstring(GetCurrentProcessId());
    auto createError = [&name](NamedMutex& mutex) {
        // Clears the last error first, so the value read after Create is the one Create left.
        SetLastError(ERROR_SUCCESS);
        mutex.Create(name.c_str());
        return GetLastError();
    };

    NamedMutex first;
    EXPECT_EQ(createError(first), static_cast<DWORD>(ERROR_SUCCESS));
    ASSERT_NE(first.Get(), nullptr);
    NamedMutex second;
    // A second create of the same name opens the existing mutex and reports ERROR_ALREADY_EXISTS.
    EXPECT_EQ(createError(second), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    NamedMutex moved(std::move(second));
    // The moved-from owner is empty, so its Close must leave the mutex held by `moved`.
    EXPECT_EQ(second.Get(), nullptr);
    second.Close();
    first.Close();
    NamedMutex probe;
    // `first` is closed, but `moved` still holds a handle, so the kernel object and its name
    // survive.
    EXPECT_EQ(createError(probe), static_cast<DWORD>(ERROR_ALREADY_EXISTS))
        << "moved still holds it";

    moved.Close();
    probe.Close();
    NamedMutex again;
    // Once every handle is closed, the name is free and creation reports success again.
    EXPECT_EQ(createError(again), static_cast<DWORD>(ERROR_SUCCESS)) << "the name came free";
}

// A failed CreateFileW is an empty owner, not one that would close INVALID_HANDLE_VALUE; a
// checked close of a real file reports success and leaves the owner empty.
TEST(OwnFileTest, FailedOpenIsEmptyAndACheckedCloseEmptiesTheOwner) {
    // The path on a missing drive makes CreateFileW fail with INVALID_HANDLE_VALUE, which OwnFile
    // must turn into an empty owner.
    KernelHandle missing = OwnFile(CreateFileW(L"Z:\\no such folder\\no such file", GENERIC_READ, 0,
                                               nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing);
    // Closing an empty owner counts as success.
    EXPECT_TRUE(CloseChecked(missing));

    wchar_t folder[MAX_PATH + 1] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH + 1, folder), 0u);
    const std::wstring path = std::wstring(folder) + L"mewlark-own-file.tmp";
    KernelHandle file = OwnFile(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    ASSERT_TRUE(file);
    EXPECT_TRUE(CloseChecked(file));
    EXPECT_FALSE(file);
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);  // closed: deleted
}

}  // namespace
