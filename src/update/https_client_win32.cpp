/*
 * Opens a WinHTTP session once per HttpsConnection with a proxy setting and a TLS protocol set,
 * then binds it to one host and port. Each Get opens a request, sends a GET and checks for a 2xx
 * status. It then reads the body through DownloadBody, which enforces the cap and the announced
 * length. A failure at any step leaves ok false and body empty. The deadline counts from the start
 * of Get.
 */
#include "update/https_client_win32.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "base/version.h"
#include "update/download_body.h"

namespace {

// TLS 1.0 and 1.1 are broken: a server offering nothing newer is refused.
constexpr DWORD kModernTls = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 | 0x00002000;  // | TLS 1.3
constexpr DWORD kTls12Only = WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2;
constexpr DWORD kReadChunk = 64 * 1024;

// Each char of the version text is widened on its own, which keeps ASCII text unchanged; a version
// text of 1.2.3 gives "Mewlark/1.2.3".
std::wstring UserAgent() {
    std::wstring agent = L"Mewlark/";
    for (const char* c = kVersionText; *c != '\0'; ++c) agent += static_cast<wchar_t>(*c);
    return agent;
}

InternetHandle OpenSession() {
    const std::wstring agent = UserAgent();
    // Automatic proxy discovery is tried first. When WinHttpOpen refuses it, the session falls
    // back to the system's default proxy settings.
    InternetHandle session(WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        session.Reset(WinHttpOpen(agent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                  WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    }
    // An empty session makes the constructor skip the timeouts and the connect, so connection_
    // stays empty and Open reports false.
    if (!session) return session;
    DWORD protocols = kModernTls;
    // Systems that do not know TLS 1.3 refuse the whole set; TLS 1.2 alone then.
    if (!WinHttpSetOption(session.Get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols,
                          sizeof(protocols))) {
        protocols = kTls12Only;
        if (!WinHttpSetOption(session.Get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &protocols,
                              sizeof(protocols))) {
            // When neither protocol set is accepted, the session is dropped rather than used with
            // whatever the system would allow.
            session.Reset();
        }
    }
    return session;
}

// The header is read as text into a 32-character buffer, and a value that does not fit fails the
// query. Only plain decimal digits are accepted. Any other character, a value close to 64-bit
// overflow or an empty value also counts as absent. For example, "1024" gives 1024.
std::optional<std::uint64_t> ContentLength(HINTERNET request) {
    wchar_t text[32] = {};
    DWORD size = sizeof(text);
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX,
                             text, &size, WINHTTP_NO_HEADER_INDEX)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    bool digits = false;
    for (const wchar_t* c = text; *c != L'\0'; ++c) {
        if (*c < L'0' || *c > L'9' || value > (UINT64_MAX - 9) / 10) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(*c - L'0');
        digits = true;
    }
    return digits ? std::optional<std::uint64_t>(value) : std::nullopt;
}

// Reads until the server says the body is over; any failure or the deadline fails the body.
void ReadBody(HINTERNET request, DownloadBody& body, ULONGLONG deadline) {
    std::vector<char> buffer(kReadChunk);
    for (;;) {
        // The deadline is checked only between calls, so a single blocking query or read is
        // bounded by the WinHTTP timeouts, not by this deadline.
        if (GetTickCount64() > deadline) return body.Fail();
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) return body.Fail();
        // Zero bytes available means the server has ended the body; Complete then decides whether
        // its length is right.
        if (available == 0) return;
        DWORD read = 0;
        if (!WinHttpReadData(request, buffer.data(), std::min(available, kReadChunk), &read)) {
            return body.Fail();
        }
        if (read == 0) return;
        // A false Append has already marked the body failed, so leaving the loop is enough.
        if (!body.Append(std::string_view(buffer.data(), read))) return;
    }
}

}  // namespace

HttpsConnection::HttpsConnection(const wchar_t* host, std::uint16_t port,
                                 const HttpsTimeouts& timeouts)
    : session_(OpenSession()) {
    if (!session_) return;
    WinHttpSetTimeouts(session_.Get(), timeouts.resolveMs, timeouts.connectMs, timeouts.sendMs,
                       timeouts.receiveMs);
    connection_.Reset(WinHttpConnect(session_.Get(), host, port, 0));
}

HttpsResponse HttpsConnection::Get(const wchar_t* path, const HttpsLimits& limits) const {
    HttpsResponse response;
    if (!connection_) return response;
    const ULONGLONG deadline = GetTickCount64() + limits.deadlineMs;
    const InternetHandle request(
        WinHttpOpenRequest(connection_.Get(), L"GET", path, nullptr, WINHTTP_NO_REFERER,
                           WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
    if (!request ||
        !WinHttpSendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                            WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.Get(), nullptr)) {
        return response;
    }
    DWORD size = sizeof(response.status);
    if (!WinHttpQueryHeaders(request.Get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &response.status, &size,
                             WINHTTP_NO_HEADER_INDEX) ||
        response.status < 200 || response.status > 299) {
        // A non-2xx status stays in response.status while ok stays false, so callers can tell an
        // HTTP error from a request that never got a status.
        return response;
    }
    DownloadBody body(limits.cap, ContentLength(request.Get()), limits.lengthRequired);
    ReadBody(request.Get(), body, deadline);
    if (!body.Complete()) return response;
    response.ok = true;
    // The bytes are moved out only after Complete succeeds, which keeps body empty whenever ok is
    // false.
    response.body = body.TakeBytes();
    return response;
}
