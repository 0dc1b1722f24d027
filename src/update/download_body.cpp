/*
 * Collects one response body. The constructor can fail it before any read, Append grows it under a
 * byte limit, and Complete judges the final length. Once failed_ is set nothing clears it.
 */
#include "update/download_body.h"

DownloadBody::DownloadBody(size_t cap, std::optional<std::uint64_t> contentLength,
                           bool lengthRequired)
    : cap_(cap), contentLength_(contentLength), lengthRequired_(lengthRequired) {
    if (contentLength_ && *contentLength_ > cap_) failed_ = true;
    if (lengthRequired_ && !contentLength_) failed_ = true;
}

bool DownloadBody::Append(std::string_view bytes) {
    if (failed_) return false;
    // The limit is the announced length when there is one, else the cap. For example, with a limit
    // of 100 and 90 bytes held, appending 11 bytes fails, because 11 > 100 - 90.
    const std::uint64_t limit = contentLength_ ? *contentLength_ : cap_;
    if (bytes.size() > limit - bytes_.size()) {
        failed_ = true;
        bytes_.clear();
        return false;
    }
    bytes_.append(bytes);
    return true;
}

bool DownloadBody::Complete() const {
    if (failed_) return false;
    return !contentLength_ || bytes_.size() == *contentLength_;
}
