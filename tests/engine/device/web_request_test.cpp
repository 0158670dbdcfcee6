/*
 * Drives real HTTP requests against a small server in the same process. The server answers on its
 * own threads, while a request advances on the test's thread through repeated requests.pump()
 * calls, as in a frame loop; runFramesUntilDone does that and times each pump. The tests cover
 * bodies, redirects, timeouts, size limits and cancelling, and results are read from the request
 * itself or from the completed() signal. Limits are set before the request they are meant for is
 * started.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/device/requests.h"

namespace eng {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A web server on 127.0.0.1 and a free port, living as long as the test.
class TestServer {
public:
    TestServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello from the server", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            // The length is passed explicitly because the data contains a zero byte; built from
            // the bare literal, the string would end after "PNG".
            res.set_content(std::string("\x89PNG\0\xff", 6), "image/png");
        });
        server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        server_.Get("/streamed", [](const httplib::Request& req, httplib::Response& res) {
            // Copied into the provider below, which httplib calls after this handler has returned
            // and its locals are gone.
            const std::size_t n = std::stoul(req.get_param_value("n"));
            // Chunked: no length up front, so only the running count can catch an over-sized body.
            res.set_chunked_content_provider("text/plain", [n](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= n) {
                    sink.done();
                    return true;
                }
                // The last piece is cut to what is left. For n = 5000 that is 19 pieces of 256
                // bytes, 4864 in all, and a final one of 136; the next call finds offset at n and
                // ends the body.
                const std::string piece(std::min<std::size_t>(256, n - offset), 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        server_.Get("/to-file",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        server_.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Keeps the client waiting until the destructor lets go, with 10 s as the upper bound.
            // The predicate covers early wake-ups and a release that came before the wait began.
            released_.wait_for(lock, 10s, [this] { return release_; });
            res.set_content("too late", "text/plain");
        });
        // Binding happens before the thread starts, so the port is known to url() as soon as the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // The order matters. Setting the flag under the lock means a handler about to wait can't miss
    // it, and releasing the handlers before stop() and join() spares the test from waiting out the
    // 10 s of a pending /hang.
    ~TestServer() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

/// How the frames went while a request was pending.
struct Frames {
    int count = 0;
    Clock::duration longestPump{};
};

/// Runs "frames" (a pump and a short pause) until the request is done, as the runtime would.
Frames runFramesUntilDone(eng::Requests& requests, const eng::Request& request) {
    Frames frames;
    // A request that never finishes ends the loop after 20 s, so the caller's checks fail and the
    // test doesn't hang.
    const auto deadline = Clock::now() + 20s;
    while (!request.isDone() && Clock::now() < deadline) {
        const auto start = Clock::now();
        requests.pump();
        // Only the pump is timed, not the sleep, so this shows how long the request code itself
        // held up a frame.
        frames.longestPump = std::max(frames.longestPump, Clock::now() - start);
        ++frames.count;
        std::this_thread::sleep_for(1ms);
    }
    return frames;
}

/// Binds a socket to 127.0.0.1 on a free port and returns the address it got.
sockaddr_in bindLoopback(int socket) {
    // The port stays zero, which asks the system to choose a free one; getsockname then fills it
    // in. It is in network byte order, so callers need ntohs.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&addr), &len);
    return addr;
}

class WebRequestTest : public ::testing::Test {
protected:
    // Uses EXPECT throughout because gtest's fatal ASSERT macros work only in functions returning
    // void. The isDone check before the first pump shows that get() starts a request without
    // completing it.
    std::unique_ptr<eng::Request> fetch(const std::string& path) {
        auto request = requests.get(server.url(path));
        EXPECT_NE(dynamic_cast<eng::WebRequest*>(request.get()), nullptr);
        EXPECT_FALSE(request->isDone());
        runFramesUntilDone(requests, *request);
        EXPECT_TRUE(request->isDone());
        return request;
    }

    // Declared before requests, so it is destroyed after it and the server outlives any transfer
    // still open.
    TestServer server;
    eng::Requests requests{"."};
};

TEST_F(WebRequestTest, ABodyArrivesAsTextAndBytes) {
    std::vector<eng::RequestResult> seen;
    const eng::Connection completions =
        requests.completed().connect([&](const eng::RequestResult& r) { seen.push_back(r); });
    auto hello = fetch("/hello");
    EXPECT_TRUE(hello->succeeded()) << hello->error();
    EXPECT_EQ(hello->status(), 200);
    EXPECT_EQ(hello->text(), "hello from the server");

    auto bytes = fetch("/bytes");
    const std::vector<std::uint8_t> expected = {0x89, 'P', 'N', 'G', 0x00, 0xff};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes->bytes().begin(), bytes->bytes().end()), expected);

    // Both fetches report through the one connection, in the order they finished.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].url, server.url("/hello"));
    EXPECT_TRUE(seen[0].web);
    EXPECT_EQ(seen[0].status, 200);
    EXPECT_TRUE(seen[0].error.empty());
}

TEST_F(WebRequestTest, AServerErrorIsAnErrorWithItsStatus) {
    auto request = fetch("/missing");
    EXPECT_FALSE(request->succeeded());
    // The status is kept even though the request failed, so a caller can tell an HTTP error from a
    // connection that never gave an answer, where status is 0.
    EXPECT_EQ(request->status(), 404);
    EXPECT_EQ(request->error(), "HTTP 404");
}

TEST_F(WebRequestTest, RedirectsStayOnTheWeb) {
    auto followed = fetch("/to-hello");
    EXPECT_EQ(followed->text(), "hello from the server");
    auto toFile = fetch("/to-file");
    EXPECT_FALSE(toFile->succeeded());
    EXPECT_TRUE(toFile->text().empty()) << "a redirect must never read a local file";
}

TEST_F(WebRequestTest, AHangingServerTimesOutWhileFramesRunOn) {
    // The connect limit is far above the total limit, so only the total one can end this request.
    requests.setLimits({.connectTimeout = 10s, .totalTimeout = 300ms, .maxBodyBytes = 1024});
    auto request = requests.get(server.url("/hang"));
    const Frames frames = runFramesUntilDone(requests, *request);
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request timed out after 300 ms");
    EXPECT_EQ(request->status(), 0);
    // 300 ms of 1 ms frames: the frames kept coming, none held up by the silent server.
    EXPECT_GE(frames.count, 20);
    EXPECT_LT(frames.longestPump, 100ms);
}

TEST_F(WebRequestTest, AServerThatNeverAcceptsTimesOutConnecting) {
    // A listening socket with a full backlog that never accepts: the handshake of the next client
    // gets no answer, as with an unreachable host.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = bindLoopback(listener);
    ASSERT_EQ(::listen(listener, 0), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because connect() on an ordinary socket would itself get stuck here once
        // the backlog is full.
        const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(s);
    }
    // Gives the fillers' handshakes time to take up the queue before the real client arrives.
    std::this_thread::sleep_for(50ms);

    // Here the connect limit is the shorter one, and the expected message names its 200 ms, which
    // shows which of the two limits struck.
    requests.setLimits({.connectTimeout = 200ms, .totalTimeout = 5s, .maxBodyBytes = 1024});
    auto request = requests.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    const Frames frames = runFramesUntilDone(requests, *request);
    EXPECT_EQ(request->error(), "Connection timed out after 200 ms");
    EXPECT_LT(frames.longestPump, 100ms);
    for (int s : fillers) ::close(s);
    ::close(listener);
}

TEST_F(WebRequestTest, ARefusedConnectionIsAnError) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in addr = bindLoopback(s);
    ::close(s);  // the port is free again and nobody listens on it
    auto request = requests.get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    runFramesUntilDone(requests, *request);
    EXPECT_EQ(request->error(), "Couldn't connect to server");
}

TEST_F(WebRequestTest, BodiesOverTheCapAreRefused) {
    // 1024 bytes exactly must pass and 1025 must not, so the limit itself is still allowed. All
    // four cases share one Requests, so a refused body must not disturb the request after it.
    requests.setLimits({.connectTimeout = 10s, .totalTimeout = 30s, .maxBodyBytes = 1024});
    struct Case {
        std::string path;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"/sized?n=1024", true},
        {"/sized?n=1025", false},  // length declared up front
        {"/streamed?n=1024", true},
        {"/streamed?n=5000", false},  // chunked, counted as it arrives
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = fetch(c.path);
        if (c.fits) {
            EXPECT_TRUE(request->succeeded()) << request->error();
            EXPECT_EQ(request->text().size(), 1024u);
        } else {
            EXPECT_EQ(request->error(), "Response body larger than 1 KiB");
            // Nothing of a refused body is handed out, not even the part of a chunked one that
            // arrived before the count went over.
            EXPECT_TRUE(request->text().empty());
        }
    }
}

TEST_F(WebRequestTest, TheDefaultLimitsAreTenAndThirtySecondsAndEightMiB) {
    // limits is a copy, so it stays valid after the temporary Requests is gone at the end of this
    // statement.
    const eng::RequestLimits limits = eng::Requests(".").limits();
    EXPECT_EQ(limits.connectTimeout, 10s);
    EXPECT_EQ(limits.totalTimeout, 30s);
    EXPECT_EQ(limits.maxBodyBytes, 8u * 1024 * 1024);
}

TEST_F(WebRequestTest, DroppingARequestMidFlightCancelsIt) {
    std::vector<eng::RequestResult> seen;
    const eng::Connection completions =
        requests.completed().connect([&](const eng::RequestResult& r) { seen.push_back(r); });
    auto hanging = requests.get(server.url("/hang"));
    // A few pumps let the transfer get going without waiting for it; /hang can't have answered
    // yet.
    for (int i = 0; i < 5; ++i) requests.pump();
    EXPECT_EQ(requests.pending(), 1u);
    hanging.reset();
    // Dropping the request takes it off the list at once, with no further pump needed.
    EXPECT_EQ(requests.pending(), 0u);
    for (int i = 0; i < 5; ++i) requests.pump();
    // Checked before the next fetch, which would add a completion of its own.
    EXPECT_TRUE(seen.empty());
    // The multi handle is still good for the next request.
    auto hello = fetch("/hello");
    EXPECT_TRUE(hello->succeeded()) << hello->error();
}

TEST_F(WebRequestTest, ARequestInFlightWhenRequestsGoEndsWithAnError) {
    // Declared outside the block so that it outlives the Requests that made it. The checks after
    // the block, and the request's own destructor, run when that object is already gone, so none
    // of them may reach back into it.
    std::unique_ptr<eng::Request> request;
    {
        eng::Requests shortLived{"."};
        request = shortLived.get(server.url("/hang"));
        shortLived.pump();
    }
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error().find("Cancelled"), std::string::npos);
}

}  // namespace
}  // namespace eng
