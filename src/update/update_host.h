#pragma once

// The download host: one constant per build of the program (update_host_text.cpp), so a test
// build differs from the released one only in these two values.

#include <cstdint>
#include <string>
#include <string_view>

extern const wchar_t* const kUpdateHost;
extern const std::uint16_t kUpdatePort;

inline constexpr std::uint16_t kHttpsPort = 443;
inline constexpr wchar_t kVersionPath[] = L"/version.json?sharecode=QXWRMTPZ4K";
inline constexpr wchar_t kPagePath[] = L"/?sharecode=QXWRMTPZ4K";
inline constexpr wchar_t kProgramPath[] =
    L"/downloads/Mewlark-Windows-x64.exe?sharecode=QXWRMTPZ4K";

// "https://host" with ":port" unless the port is 443.
std::wstring HostOrigin(std::wstring_view host, std::uint16_t port);

// The download page, unless the address the server gave is an https address on the download
// host itself: the server's word decides nothing else the browser opens.
std::wstring PageAddressToOpen(std::wstring_view url, std::wstring_view host, std::uint16_t port);
