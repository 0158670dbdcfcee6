#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/async_operation.h"

namespace eng {

class Requests;

/// What observers hear when a request completes (the trace's `http` record).
struct RequestResult {
    std::string url;
    bool web = false;   // true for HTTP and HTTPS, false for files and refused URLs
    long status = 0;    // the HTTP status; 0 for files and when no answer came
    std::string error;  // empty on success
};

/// A file or web request made through `Requests`. It is never done when it is made: it completes in a
/// later pump of its `Requests`, which the runtime runs once a frame, so a routine waits for it with
/// `co_await until(*request)`. The caller owns it (hold it by `std::unique_ptr` in the routine);
/// destroying it before it is done cancels it safely, and one that outlives its `Requests` ends with
/// an error.
class Request : public AsyncOperation {
public:
    ~Request() override;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    bool isDone() const override { return done_; }
    /// The URL or path the request was made with, unchanged.
    const std::string& url() const { return url_; }
    /// The HTTP status of a web request's answer; 0 for files and when no answer came.
    long status() const { return status_; }
    /// Why the request failed; empty while pending and on success.
    const std::string& error() const { return error_; }
    bool succeeded() const { return done_ && error_.empty(); }
    /// The body as text (the bytes unchanged; files and answers are expected to be UTF-8).
    std::string_view text() const { return body_; }
    /// The body as bytes, for pictures and downloads written to the cache.
    std::span<const std::uint8_t> bytes() const;

protected:
    Request(Requests& owner, std::string url) : owner_(&owner), url_(std::move(url)) {}
    /// Leaves the owner's lists; the derived destructors call it before their own parts go.
    void detach();

private:
    friend class Requests;
    void finish(long status, std::string body, std::string error);

    Requests* owner_;
    std::string url_;
    bool done_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
};

/// Reads a packaged file: a path (relative paths are inside the packaged folder) or a file:// URL.
class FileRequest final : public Request {
public:
    ~FileRequest() override { detach(); }
    /// The file that is read; empty when the URL was refused.
    const std::filesystem::path& path() const { return path_; }

private:
    friend class Requests;
    FileRequest(Requests& owner, std::string url, std::filesystem::path path)
        : Request(owner, std::move(url)), path_(std::move(path)) {}
    std::filesystem::path path_;
};

/// An HTTP or HTTPS GET, run by the owner's libcurl multi handle without blocking a frame.
class WebRequest final : public Request {
public:
    ~WebRequest() override { detach(); }

private:
    friend class Requests;
    WebRequest(Requests& owner, std::string url) : Request(owner, std::move(url)) {}
};

}  // namespace eng
