#pragma once

// One HTTPS connection to the download host over WinHTTP: TLS 1.2 or newer, certificates checked
// as the system checks them, every body capped and checked against its announced length.

#include <windows.h>
#include <winhttp.h>

#include <cstdint>
#include <string>

#include "base/handles_win32.h"

using InternetHandle = UniqueHandle<HINTERNET, WinHttpCloseHandle>;

struct HttpsTimeouts {
    int resolveMs;
    int connectMs;
    int sendMs;
    int receiveMs;
};

struct HttpsLimits {
    size_t cap;                // more bytes than this fail the request
    bool lengthRequired;       // a body without Content-Length fails
    std::uint32_t deadlineMs;  // the whole request, headers and body
};

struct HttpsResponse {
    bool ok = false;  // status 200-299 and the whole body read
    DWORD status = 0;
    std::string body;  // empty unless ok
};

class HttpsConnection {
public:
    HttpsConnection(const wchar_t* host, std::uint16_t port, const HttpsTimeouts& timeouts);
    bool Open() const { return static_cast<bool>(connection_); }
    HttpsResponse Get(const wchar_t* path, const HttpsLimits& limits) const;

private:
    InternetHandle session_;
    InternetHandle connection_;
};
