/*
 * Tests the text parsing behind the update check. ParseVersion turns a tag into numeric
 * components, and IsNewerVersion compares two such lists. ExtractJsonString pulls a string field
 * from a release response, and ScrapeVersion finds a version on a web page near a marker word.
 * Each function is driven by a table of inputs and expected results.
 */
#include "update/update_version.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ParseVersionTest, ComponentsPrefixesAndSaturation) {
    struct Case {
        const wchar_t* text;
        std::vector<std::uint32_t> expected;
    };
    // Leading spaces and a v in either case are skipped, and parsing stops at the first character
    // that is neither digit nor dot. An empty component reads as 0, and an oversized component is
    // clamped to kVersionComponentLimit rather than wrapping.
    const Case cases[] = {
        {L"v1.4.3", {1, 4, 3}},
        {L"1.5", {1, 5}},
        {L"  V2.0.10-beta", {2, 0, 10}},
        {L"1..3", {1, 0, 3}},
        {L"release", {}},
        {L"", {}},
        {L"v99999999999999999999.1", {kVersionComponentLimit, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseVersion(c.text), c.expected) << c.text;
}

TEST(IsNewerVersionTest, ComparesOverTheLongerList) {
    struct Case {
        const wchar_t* remote;
        const wchar_t* local;
        bool newer;
    };
    const Case cases[] = {
        {L"v1.4.4", L"1.4.3", true},
        {L"v1.4.3", L"1.4.3", false},
        {L"v1.4.3.1", L"1.4.3", true},
        {L"1.4", L"1.4.0", false},
        {L"v1.10.0", L"1.9.9", true},
        {L"v1.4.2", L"1.4.3", false},
        {L"nonsense", L"1.4.3", false},
        {L"v2", L"1.99.99", true},
        {L"v99999999999999999999", L"1.4.3", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNewerVersion(c.remote, c.local), c.newer) << c.remote << " vs " << c.local;
    }
}

TEST(ExtractJsonStringTest, FirstValueUpToTheNextQuote) {
    struct Case {
        const char* body;
        const char* name;
        const char* expected;
    };
    // No unescaping takes place: a value stops at the next quote even when it is escaped, leaving
    // the backslash behind. The name must be followed by a colon and a quoted value, or the result
    // is empty.
    const Case cases[] = {
        {R"({"tag_name": "v1.4.4", "html_url": "https://x/"})", "tag_name", "v1.4.4"},
        {R"({"tag_name": "v1.4.4", "html_url": "https://x/"})", "html_url", "https://x/"},
        {R"({"tag_name":"v1.4.4"})", "html_url", ""},
        {R"({"tag_name":"v1.\"4.4"})", "tag_name", "v1.\\"},  // cut at the escape
        {R"({"tag_name" "v1"})", "tag_name", ""},             // no colon after it
        {R"({"tag_name": 5})", "tag_name", ""},
        {R"({"tag_name": "unterminated)", "tag_name", ""},
        {"", "tag_name", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtractJsonString(c.body, c.name), c.expected) << c.body;
}

TEST(ScrapeVersionTest, WalksBackFromPublishedWithinThePage) {
    const std::string published = "\xE5\xB7\xB2\xE5\x8F\x91\xE5\xB8\x83";  // 已发布
    const std::string versionWord = "\xE7\x89\x88\xE6\x9C\xAC ";           // "版本 "
    struct Case {
        std::string page;
        std::string expected;
    };
    // Before the marker, the walk looks back at most 32 bytes, needs a version with two dots, and
    // returns it with a lowercase v. After the version word, the version must start with v.
    const Case cases[] = {
        {"<p>v1.5.0 " + published + "</p>", "v1.5.0"},
        {"V1.5.0" + published, "v1.5.0"},  // the walk reaches the page's first byte
        {"v1.5 " + published, ""},         // one dot only
        {"v1.5.0" + std::string(40, ' ') + published, ""},  // further back than 32 bytes
        {"v1.4.0 v1.5.0 " + published, "v1.5.0"},           // the nearest wins
        {"x " + versionWord + "v1.6.2", "v1.6.2"},          // the version ends the page
        {"x " + versionWord + "1.6.2", ""},
        {"x " + versionWord, ""},  // nothing after the word
        {published, ""},
        {"v1.2.3", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ScrapeVersion(c.page), c.expected) << c.page;
}
