#pragma once

// How much the update requests may read and when a body counts as whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

inline constexpr size_t kVersionDocumentCap = 64 * 1024;
inline constexpr size_t kDownloadPageCap = 1024 * 1024;
inline constexpr size_t kProgramCap = 100 * 1024 * 1024;
inline constexpr std::uint32_t kCheckDeadlineMs = 30000;     // each request of the check
inline constexpr std::uint32_t kProgramDeadlineMs = 600000;  // the program download

// Collects a response body within a cap and against the length the response announced.
class DownloadBody {
public:
    DownloadBody(size_t cap, std::optional<std::uint64_t> contentLength, bool lengthRequired);

    // False, and the body failed for good, past the cap or past the announced length.
    bool Append(std::string_view bytes);
    // A read went wrong: the body failed for good.
    void Fail() { failed_ = true; }
    // Every read succeeded, and the length is the announced one (or none was announced and
    // none is required).
    bool Complete() const;
    const std::string& Bytes() const { return bytes_; }
    std::string TakeBytes() { return std::move(bytes_); }

private:
    size_t cap_;
    std::optional<std::uint64_t> contentLength_;
    bool lengthRequired_;
    bool failed_ = false;
    std::string bytes_;
};
