#include "base/version.h"

#include <algorithm>

namespace {
constexpr std::int32_t kComponentLimit = 99999;
}

std::int32_t NumericVersion(std::string_view versionText) {
    std::int32_t parts[3] = {0, 0, 0};
    int part = 0;
    for (char c : versionText) {
        if (c == '.') {
            if (++part == 3) break;
        } else if (c >= '0' && c <= '9') {
            // Saturate: the weighted sum below stays within int32 for any text.
            parts[part] = std::min(parts[part] * 10 + (c - '0'), kComponentLimit);
        }
    }
    return parts[0] * 10000 + parts[1] * 100 + parts[2];
}
