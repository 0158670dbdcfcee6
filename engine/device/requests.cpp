#include "engine/device/requests.h"

#include <algorithm>

#include "engine/base/check.h"
#include "engine/base/whole_file.h"
#include "engine/device/curl_library.h"
#include "engine/device/log.h"
#include "engine/device/url.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

CURLM* multiOf(void* handle) { return static_cast<CURLM*>(handle); }

std::string formatDuration(std::chrono::milliseconds d) {
    const auto ms = d.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

std::string formatBytes(std::size_t bytes) {
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string unsupported(std::string_view url, const std::string& scheme) {
    return "Unsupported URL scheme \"" + scheme + "\" in " + std::string(url);
}

}  // namespace

// One web request in flight: its curl handle and the answer gathered so far.
struct Requests::Transfer {
    explicit Transfer(const CurlLibrary& library) : curl(library) {}

    const CurlLibrary& curl;
    WebRequest* request = nullptr;
    CURL* easy = nullptr;
    std::string body;
    RequestLimits limits;  // as they were when the request was made
    bool overSize = false;

    ~Transfer() { curl.easyCleanup(easy); }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (self->body.size() + bytes > self->limits.maxBodyBytes) {
            self->overSize = true;
            return 0;  // ends the transfer with CURLE_WRITE_ERROR
        }
        self->body.append(data, bytes);
        return bytes;
    }
};

Requests::Requests(fs::path packagedDir, RequestLimits limits)
    : packagedDir_(std::move(packagedDir)), limits_(limits) {}

Requests::~Requests() {
    // Requests still held by someone end with an error instead of pointing at a dead owner.
    const auto cancel = [](Request& request) {
        request.owner_ = nullptr;
        request.finish(0, {}, "Cancelled: the device services shut down");
    };
    for (Queued& q : queued_) cancel(*q.request);
    for (const auto& t : transfers_) {
        curl_->multiRemoveHandle(multiOf(multi_), t->easy);
        cancel(*t->request);
    }
    transfers_.clear();
    if (multi_ != nullptr) curl_->multiCleanup(multiOf(multi_));
}

std::size_t Requests::pending() const { return queued_.size() + transfers_.size(); }

std::unique_ptr<Request> Requests::get(std::string_view url) {
    const std::string scheme = urlScheme(url);
    if (scheme == "http" || scheme == "https") return web(url);
    if (scheme.empty() || scheme == "file") return file(url);
    std::unique_ptr<Request> request(new Request(*this, std::string(url)));
    queue(*request, {}, unsupported(url, scheme));
    return request;
}

std::unique_ptr<FileRequest> Requests::file(std::string_view pathOrUrl) {
    std::string error;
    fs::path path = filePath(pathOrUrl, error);
    std::unique_ptr<FileRequest> request(new FileRequest(*this, std::string(pathOrUrl), path));
    queue(*request, std::move(path), std::move(error));
    return request;
}

std::unique_ptr<WebRequest> Requests::web(std::string_view url) {
    std::unique_ptr<WebRequest> request(new WebRequest(*this, std::string(url)));
    const std::string scheme = urlScheme(url);
    std::string error;
    if (scheme != "http" && scheme != "https") {
        queue(*request, {}, unsupported(url, scheme));
    } else if (!startTransfer(*request, error)) {
        queue(*request, {}, std::move(error));
    }
    return request;
}

fs::path Requests::filePath(std::string_view pathOrUrl, std::string& error) const {
    const std::string scheme = urlScheme(pathOrUrl);
    if (scheme.empty()) {
        const fs::path path(pathOrUrl);
        return path.is_absolute() ? path : packagedDir_ / path;
    }
    if (scheme != "file") {
        error = unsupported(pathOrUrl, scheme);
        return {};
    }
    // The game builds file URLs by gluing "file:///" to a folder path, with no escaping, so the rest is
    // taken as the path verbatim; "file:////usr/..." is the same file as "/usr/...".
    std::string_view rest = pathOrUrl.substr(scheme.size() + 1);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && host != "localhost") {
            error = "File URLs of other machines are not supported: " + std::string(pathOrUrl);
            return {};
        }
        rest = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
    }
    return fs::path(rest).lexically_normal();
}

void Requests::queue(Request& request, fs::path path, std::string error) {
    queued_.push_back(Queued{&request, std::move(path), std::move(error), limits_.maxBodyBytes});
}

bool Requests::openMulti(std::string& error) {
    if (multi_ != nullptr) return true;
    std::string why;
    curl_ = curlLibrary(why);
    if (curl_ == nullptr) {
        error = "Cannot start a web request: " + why;
        return false;
    }
    multi_ = curl_->multiInit();
    check(multi_ != nullptr, "curl_multi_init failed: out of memory?");
    return true;
}

bool Requests::startTransfer(WebRequest& request, std::string& error) {
    if (!openMulti(error)) return false;
    auto transfer = std::make_unique<Transfer>(*curl_);
    transfer->request = &request;
    transfer->easy = curl_->easyInit();
    transfer->limits = limits_;
    CURL* easy = transfer->easy;
    if (easy == nullptr) {
        error = "Cannot start a web request: out of memory";
        return false;
    }
    const auto setopt = curl_->easySetopt;
    setopt(easy, CURLOPT_URL, request.url().c_str());
    setopt(easy, CURLOPT_HTTPGET, 1L);
    setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    setopt(easy, CURLOPT_MAXREDIRS, 10L);
    setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
    // A declared length over the cap fails before any byte arrives; the write callback catches the rest.
    setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
    setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    setopt(easy, CURLOPT_PRIVATE, transfer.get());
    setopt(easy, CURLOPT_NOSIGNAL, 1L);
    const CURLMcode rc = curl_->multiAddHandle(multiOf(multi_), easy);
    if (rc != CURLM_OK) {
        error = std::string("Cannot start a web request: ") + curl_->multiStrerror(rc);
        return false;
    }
    transfers_.push_back(std::move(transfer));
    return true;
}

void Requests::forget(Request& request) {
    std::erase_if(queued_, [&](const Queued& q) { return q.request == &request; });
    const auto it =
        std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t->request == &request; });
    if (it == transfers_.end()) return;
    curl_->multiRemoveHandle(multiOf(multi_), (*it)->easy);
    transfers_.erase(it);
}

void Requests::pump() {
    // Every completion is made before any observer hears of one, so an observer that drops a request
    // cannot pull it out from under this loop.
    std::vector<RequestResult> results;

    std::vector<Queued> due;
    due.swap(queued_);
    for (Queued& q : due) results.push_back(complete(q));

    if (multi_ != nullptr) pumpTransfers(results);
    for (const RequestResult& r : results) completed_.emit(r);
}

void Requests::pumpTransfers(std::vector<RequestResult>& results) {
    int running = 0;
    curl_->multiPerform(multiOf(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_->multiInfoRead(multiOf(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message dies with its handle: copy what it says first.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        const auto it =
            std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t->easy == easy; });
        check(it != transfers_.end(), "a finished curl handle that no transfer owns");
        results.push_back(complete(**it, code));
        curl_->multiRemoveHandle(multiOf(multi_), easy);
        transfers_.erase(it);
    }
}

RequestResult Requests::complete(Queued& q) {
    Request& request = *q.request;
    request.owner_ = nullptr;
    std::string body;
    std::string error = std::move(q.error);
    if (error.empty()) {
        std::string why;
        if (std::optional<std::string> text = readWholeFile(q.path, why, {.maxBytes = q.maxBytes}))
            body = std::move(*text);
        else
            error = "Cannot read " + printable(q.path.string()) + ": " + why;
    }
    if (!error.empty()) body.clear();
    request.finish(0, std::move(body), error);
    return RequestResult{request.url(), false, 0, std::move(error)};
}

RequestResult Requests::complete(Transfer& t, int curlCode) {
    WebRequest& request = *t.request;
    request.owner_ = nullptr;
    long status = 0;
    curl_->easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    const auto code = static_cast<CURLcode>(curlCode);
    if (t.overSize || code == CURLE_FILESIZE_EXCEEDED) {
        error = "Response body larger than " + formatBytes(t.limits.maxBodyBytes);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        curl_off_t connected = 0;
        curl_->easyGetinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
        error = connected == 0 ? "Connection timed out after " + formatDuration(t.limits.connectTimeout)
                               : "Request timed out after " + formatDuration(t.limits.totalTimeout);
    } else if (code != CURLE_OK) {
        error = curl_->easyStrerror(code);
    } else if (status >= 400) {
        // The body of an error page is kept: the game only looks at the error, a developer may want more.
        error = "HTTP " + std::to_string(status);
    }
    if (!error.empty() && status < 400) t.body.clear();
    request.finish(status, std::move(t.body), error);
    return RequestResult{request.url(), true, status, std::move(error)};
}

}  // namespace eng
