/*
 * Checks that CopyTruncated fills a fixed wide buffer with at most capacity minus one characters
 * plus a terminator. It must never split a surrogate pair and never touch anything past the
 * capacity.
 */
#include "ui/balloon_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CopyTruncated, LongTextsAreCutToTheBufferAndShortOnesKept) {
    struct Case {
        const char* what;
        std::wstring text;
        std::size_t capacity;
        std::wstring expected;
    };
    const std::wstring long300(300, L'x');
    // Capacity 4 leaves room for 3 characters, which would end on the first half of the pair, so
    // the whole pair is dropped and "aa" remains.
    const Case cases[] = {
        {"300 characters into 256", long300, 256, std::wstring(255, L'x')},
        {"64 characters into 64", std::wstring(64, L't'), 64, std::wstring(63, L't')},
        {"exactly fits", std::wstring(63, L't'), 64, std::wstring(63, L't')},
        {"short", L"ok", 64, L"ok"},
        {"empty", L"", 8, L""},
        {"a pair at the cut goes whole", std::wstring(2, L'a') + L"\xD83D\xDE3A", 4, L"aa"},
        {"a pair before the cut stays",
         L"\xD83D\xDE3A"
         L"bc",
         3, L"\xD83D\xDE3A"},
    };
    for (const Case& c : cases) {
        // Four guard characters past the capacity catch overruns, while c_str below reads only up
        // to the null CopyTruncated wrote.
        std::wstring buffer(c.capacity + 4, L'#');  // guard past the capacity
        CopyTruncated(c.text, buffer.data(), c.capacity);
        EXPECT_EQ(std::wstring(buffer.c_str()), c.expected) << c.what;
        EXPECT_EQ(buffer.substr(c.capacity), L"####") << c.what << ": wrote past the buffer";
    }
}

}  // namespace
