/*
 * Builds the download host's https origin and narrows a server-supplied page address to one on
 * that origin, falling back to the download page.
 */
#include "update/update_host.h"

#include "update/update_files.h"

std::wstring HostOrigin(std::wstring_view host, std::uint16_t port) {
    std::wstring origin = L"https://" + std::wstring(host);
    if (port != kHttpsPort) origin += L":" + std::to_wstring(port);
    return origin;
}

std::wstring PageAddressToOpen(std::wstring_view url, std::wstring_view host, std::uint16_t port) {
    const std::wstring origin = HostOrigin(host, port);
    const std::wstring fallback = origin + kPagePath;
    // At least one character must follow the origin, and the prefix is compared with path folding,
    // so letter case in the scheme and host is ignored.
    if (url.size() <= origin.size() || !SamePath(url.substr(0, origin.size()), origin)) {
        return fallback;
    }
    // The host must end where the origin ends ("https://host.evil" is another host).
    if (url[origin.size()] != L'/') return fallback;
    // Any space, control character, quote or DEL rejects the whole address rather than being
    // escaped.
    for (wchar_t c : url) {
        if (c <= L' ' || c == L'"' || c == 0x7F) return fallback;
    }
    return std::wstring(url);
}
