/*
 * Tests two guards on the update download. PageAddressToOpen lets a release link from the server
 * be opened only if it points at the expected host and port, and otherwise falls back to the fixed
 * download page. DownloadBody collects the response in chunks and reports it complete only when
 * its size matches what was announced and stays within a cap.
 */
#include "update/update_host.h"

#include <gtest/gtest.h>

#include "update/download_body.h"

TEST(PageAddressTest, OnlyHttpsOnTheDownloadHostOpens) {
    const std::wstring page = L"https://dl.example/?sharecode=QXWRMTPZ4K";
    struct Case {
        const wchar_t* url;
        std::wstring opened;
    };
    // A link is kept only with an https scheme in any case, the exact host and a path after it. A
    // lookalike host, userinfo before the host, a missing path, another scheme, a quote character
    // or a bare file path all yield the fallback page.
    const Case cases[] = {
        {L"https://dl.example/releases/v1.5.0", L"https://dl.example/releases/v1.5.0"},
        {L"HTTPS://DL.EXAMPLE/x", L"HTTPS://DL.EXAMPLE/x"},
        {L"", page},
        {L"http://dl.example/x", page},
        {L"https://dl.example.evil/x", page},
        {L"https://dl.example@evil/x", page},
        {L"https://dl.example", page},
        {L"file:///C:/Windows/System32/calc.exe", page},
        {L"https://dl.example/x\" --flag", page},
        {L"C:\\Windows\\System32\\calc.exe", page},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageAddressToOpen(c.url, L"dl.example", 443), c.opened) << c.url;
    EXPECT_EQ(PageAddressToOpen(L"https://localhost:8443/x", L"localhost", 8443),
              L"https://localhost:8443/x");
    // The fallback carries the non-default port, while a link that omits that port is refused.
    EXPECT_EQ(PageAddressToOpen(L"https://localhost/x", L"localhost", 8443),
              L"https://localhost:8443/?sharecode=QXWRMTPZ4K");
}

TEST(DownloadBodyTest, WholeOnlyAtTheAnnouncedLengthAndWithinTheCap) {
    struct Case {
        const char* what;
        size_t cap;
        std::optional<std::uint64_t> length;
        bool lengthRequired;
        std::vector<size_t> chunks;
        bool readFailed;
        bool complete;
    };
    // Complete needs no failed read and a total equal to the announced length. Without a length,
    // the body passes only if none is required and the total stays within the cap: 60 + 41 = 101
    // exceeds 100.
    const Case cases[] = {
        {"announced and received", 100, 10, true, {4, 6}, false, true},
        {"cut short", 100, 10, true, {4, 2}, false, false},
        {"longer than announced", 100, 10, true, {4, 7}, false, false},
        {"a read failed", 100, 10, true, {4, 6}, true, false},
        {"announced past the cap", 100, 101, true, {50}, false, false},
        {"no length where one is required", 100, std::nullopt, true, {5}, false, false},
        {"no length, within the cap", 100, std::nullopt, false, {60, 40}, false, true},
        {"no length, past the cap", 100, std::nullopt, false, {60, 41}, false, false},
        {"empty body announced", 100, 0, true, {}, false, true},
    };
    for (const Case& c : cases) {
        DownloadBody body(c.cap, c.length, c.lengthRequired);
        for (size_t size : c.chunks) body.Append(std::string(size, 'x'));
        if (c.readFailed) body.Fail();
        EXPECT_EQ(body.Complete(), c.complete) << c.what;
        // Whatever is appended, the kept bytes never exceed the cap, even in the rows that fail.
        EXPECT_LE(body.Bytes().size(), c.cap) << c.what;
    }
}
