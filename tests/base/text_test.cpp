/*
 * Checks Utf16FromUtf8 on one- to four-byte sequences and on broken input. As the table shows,
 * each byte of an invalid, overlong, surrogate or truncated sequence becomes its own U+FFFD, so
 * "\xED\xA0\x80" gives three of them. A four-byte sequence becomes a surrogate pair.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf16FromUtf8, DecodesEveryLengthAndReplacesBrokenBytes) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"ascii", "Cat", u"Cat"},
        {"two bytes", "\xC3\xA9", u"\u00E9"},
        {"three bytes", "\xE7\x8C\xAB", u"猫"},
        {"four bytes, a pair", "\xF0\x9F\x90\xB1", u"\U0001F431"},
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"cut sequence at the end", "a\xE7\x8C", u"a\uFFFD\uFFFD"},
        {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"surrogate encoded", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"embedded null kept", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    // The embedded-null case is built with explicit lengths, so the decoder must go by size and
    // not stop at the zero.
    for (const Case& c : cases) EXPECT_EQ(Utf16FromUtf8(c.utf8), c.utf16) << c.what;
}

}  // namespace
