#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"
#include "engine/device/request.h"

namespace eng {

struct CurlLibrary;

/// Bounds on every web request; each one crossed ends the request with an error text.
struct RequestLimits {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    /// A web response's body, and a file a file request reads, larger than this fails the request.
    std::size_t maxBodyBytes = std::size_t{8} << 20;
};

/// Makes file and web requests and moves them on once a frame.
///
/// Web requests run on one libcurl multi handle, made with the first web request (libcurl is opened
/// then, see curl_library.h): `pump` calls curl_multi_perform and
/// curl_multi_info_read only, which never wait, so a slow or silent server costs a frame nothing.
/// Name lookups run on libcurl's resolver thread. Redirects are followed within HTTP and HTTPS only,
/// so an answer can never make the game read a local file.
class Requests {
public:
    /// `packagedDir` is where relative file paths are read from.
    explicit Requests(std::filesystem::path packagedDir, RequestLimits limits = {});
    ~Requests();
    Requests(const Requests&) = delete;
    Requests& operator=(const Requests&) = delete;

    /// A request of any URL the game uses: http and https go to the web, file URLs and plain paths are
    /// read from disk, and any other scheme completes with an error.
    std::unique_ptr<Request> get(std::string_view url);
    /// A file request of a path or file:// URL; anything else completes with an error.
    std::unique_ptr<FileRequest> file(std::string_view pathOrUrl);
    /// A web request of an http:// or https:// URL; anything else completes with an error.
    std::unique_ptr<WebRequest> web(std::string_view url);

    /// Called by the runtime once a frame: completes the file requests made since the last pump, moves
    /// the web transfers on and completes those that ended. Then reports each completion to
    /// `completed()`. Returns at once whatever the servers do.
    void pump();

    /// Requests made and not yet completed.
    std::size_t pending() const;

    /// Observers of every completed request, in completion order.
    Signal<RequestResult>& completed() { return completed_; }

    const RequestLimits& limits() const { return limits_; }
    /// New limits apply to requests made afterwards.
    void setLimits(const RequestLimits& limits) { limits_ = limits; }

private:
    friend class Request;
    // A file request, or a refused one, waiting for the next pump.
    struct Queued {
        Request* request;
        std::filesystem::path path;  // empty when refused
        std::string error;           // why it was refused
        std::size_t maxBytes;        // the body limit when it was made
    };
    struct Transfer;

    void queue(Request& request, std::filesystem::path path, std::string error);
    bool openMulti(std::string& error);
    bool startTransfer(WebRequest& request, std::string& error);
    void pumpTransfers(std::vector<RequestResult>& results);
    void forget(Request& request);
    std::filesystem::path filePath(std::string_view pathOrUrl, std::string& error) const;
    RequestResult complete(Queued& queued);
    RequestResult complete(Transfer& transfer, int curlCode);

    std::filesystem::path packagedDir_;
    RequestLimits limits_;
    const CurlLibrary* curl_ = nullptr;  // set with multi_
    void* multi_ = nullptr;              // CURLM*, kept out of this header so users need no curl headers
    std::vector<Queued> queued_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    Signal<RequestResult> completed_;
};

}  // namespace eng
