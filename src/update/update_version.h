#pragma once

// What the update check reads from the download host: version texts and where they are found.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A component stops growing here instead of overflowing.
inline constexpr std::uint32_t kVersionComponentLimit = 999999;

// "v1.4.3" gives {1, 4, 3}: leading "v", "V" and spaces skipped, "." ends a component (an empty
// one counts as 0), any other character ends the version.
std::vector<std::uint32_t> ParseVersion(std::wstring_view text);

// Component by component over the longer list, a missing component counting as 0.
bool IsNewerVersion(std::wstring_view remote, std::wstring_view local);

// The text between the quotes after `"name"` and its colon; escapes are not interpreted, so an
// escaped quote ends the value. Empty when any step finds nothing.
std::string ExtractJsonString(std::string_view body, std::string_view name);

// The published version near the page's "已发布" (or after its "版本 "), e.g. "v1.4.4"; empty when
// there is none. Never reads outside the page.
std::string ScrapeVersion(std::string_view page);
