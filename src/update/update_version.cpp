/*
 * Reads version text from what the download host returns. ExtractJsonString pulls one quoted field
 * from the version document, and ScrapeVersion finds a version on the HTML page when that fails.
 * ParseVersion and IsNewerVersion compare the result with the running version as numeric
 * components. All scanning uses bounded string_view searches, with no JSON or HTML parser.
 */
#include "update/update_version.h"

#include <algorithm>

namespace {

constexpr std::string_view kPublished = "\xE5\xB7\xB2\xE5\x8F\x91\xE5\xB8\x83";  // 已发布
constexpr std::string_view kVersionWord = "\xE7\x89\x88\xE6\x9C\xAC ";           // "版本 "
// How many bytes before the published mark are searched for a "v".
constexpr size_t kPublishedLookBack = 32;
// A scraped version needs at least two dots and six characters counting its "v": "v1.4.4" passes,
// while "v1.4" fails.
constexpr size_t kMinimumVersionLength = 6;
constexpr int kMinimumVersionDots = 2;

bool IsVersionChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// "v" plus the run of digits and dots after position `at` (which holds "v" or "V"); empty
// unless it looks like a full version.
std::string VersionAt(std::string_view page, size_t at) {
    std::string version = "v";
    // Stops at the first byte that is neither a digit nor a dot, or at the end of the page.
    for (size_t i = at + 1; i < page.size() && IsVersionChar(page[i]); ++i) version += page[i];
    const auto dots = std::count(version.begin(), version.end(), '.');
    if (dots < kMinimumVersionDots || version.size() < kMinimumVersionLength) return {};
    return version;
}

bool IsV(char c) {
    return c == 'v' || c == 'V';
}

}  // namespace

std::vector<std::uint32_t> ParseVersion(std::wstring_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == L'v' || text[i] == L'V' || text[i] == L' ')) ++i;
    std::vector<std::uint32_t> parts;
    bool inComponent = false;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'.') {
            // A dot with no digits before it records a 0: ".5" gives {0, 5} and "1..2" gives {1,
            // 0, 2}, while a trailing dot adds nothing.
            if (!inComponent) parts.push_back(0);
            inComponent = false;
        } else if (c >= L'0' && c <= L'9') {
            if (!inComponent) parts.push_back(0);
            inComponent = true;
            std::uint32_t& part = parts.back();
            // The clamp keeps the value small enough that part * 10 + 9 never overflows:
            // "v1234567" gives {999999}.
            part =
                std::min(part * 10 + static_cast<std::uint32_t>(c - L'0'), kVersionComponentLimit);
        } else {
            break;
        }
    }
    return parts;
}

bool IsNewerVersion(std::wstring_view remote, std::wstring_view local) {
    const std::vector<std::uint32_t> a = ParseVersion(remote);
    const std::vector<std::uint32_t> b = ParseVersion(local);
    // Trace: remote "v1.5" against local "v1.4.3" compares 1 with 1, then 5 with 4, and returns
    // true. "1.4" against "1.4.0" is equal throughout, so false.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::uint32_t x = i < a.size() ? a[i] : 0;
        const std::uint32_t y = i < b.size() ? b[i] : 0;
        if (x != y) return x > y;
    }
    return false;
}

std::string ExtractJsonString(std::string_view body, std::string_view name) {
    // Surrounding the name with quotes means a key that merely ends in the name, such as
    // "xtag_name", does not match.
    std::string quoted(name.size() + 2, '"');
    name.copy(quoted.data() + 1, name.size());
    const size_t key = body.find(quoted);
    if (key == std::string_view::npos) return {};
    const size_t colon = body.find(':', key + quoted.size());
    if (colon == std::string_view::npos) return {};
    const size_t open = body.find('"', colon + 1);
    if (open == std::string_view::npos) return {};
    const size_t close = body.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(body.substr(open + 1, close - open - 1));
}

std::string ScrapeVersion(std::string_view page) {
    if (page.size() > 8) {
        const size_t mark = page.find(kPublished);
        if (mark != std::string_view::npos) {
            const size_t stop = mark > kPublishedLookBack ? mark - kPublishedLookBack : 0;
            // Walks backwards from the byte before the mark down to stop, so the nearest "v" wins.
            // The test at-- > stop compares before decrementing, so at never goes below stop.
            for (size_t at = mark; at-- > stop;) {
                if (!IsV(page[at])) continue;
                std::string version = VersionAt(page, at);
                if (!version.empty()) return version;
            }
        }
    }
    if (page.size() > 6) {
        const size_t word = page.find(kVersionWord);
        // npos stays npos, and the bounds check below then skips the fallback; it also covers the
        // word sitting at the very end of the page.
        const size_t at = word == std::string_view::npos ? word : word + kVersionWord.size();
        if (at < page.size() && IsV(page[at])) return VersionAt(page, at);
    }
    return {};
}
