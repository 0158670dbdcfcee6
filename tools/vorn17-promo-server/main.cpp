// vorn17-promo-server: a development stand-in for the maker's static promo host. It serves a folder
// (the enciphered account and global documents, the icons) over HTTP on 127.0.0.1 only, and can
// misbehave on purpose so the game's handling of a bad host can be tried offline. Any static web
// server can serve the same folder in production.

#include <httplib.h>

#include <CLI/CLI.hpp>

#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr const char* kHost = "127.0.0.1";

enum class Fault { None, SiteInfo, ServerError, Close };

// What web hosts answer for a site that has no content yet; the game treats any answer containing
// "site-info" as no document.
constexpr const char* kSiteInfoPage =
    "<!DOCTYPE html>\n<html><head><title>Coming soon</title></head>\n"
    "<body><div class=\"site-info\">This site has not been set up yet.</div></body></html>\n";

struct Options {
    std::string root;
    int port = 8080;
    Fault fault = Fault::None;
    int delayMs = 0;
};

// Request lines come from the server's worker threads; one lock keeps them whole.
class RequestLog {
public:
    void line(const std::string& text) {
        const std::lock_guard lock(mutex_);
        std::fprintf(stdout, "%s\n", text.c_str());
        std::fflush(stdout);
    }

private:
    std::mutex mutex_;
};

void installFaults(httplib::Server& server, const Options& options) {
    server.set_pre_routing_handler([&options](const httplib::Request&, httplib::Response& res) {
        if (options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
        switch (options.fault) {
            case Fault::None: return httplib::Server::HandlerResponse::Unhandled;
            case Fault::SiteInfo: res.set_content(kSiteInfoPage, "text/html"); break;
            case Fault::ServerError:
                res.status = 500;
                res.set_content("Internal Server Error\n", "text/plain");
                break;
            case Fault::Close:
                // Announce a body, then hang up before sending any of it: the client sees the
                // connection drop in the middle of the answer.
                res.set_content_provider(1, "application/octet-stream",
                                         [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                break;
        }
        return httplib::Server::HandlerResponse::Handled;
    });
}

int serve(const Options& options) {
    std::error_code error;
    if (!std::filesystem::is_directory(options.root, error)) {
        std::fprintf(stderr, "vorn17-promo-server: '%s' is not a folder\n", options.root.c_str());
        return 2;
    }

    // Block the stop signals before the server's threads exist so that only the waiter below gets them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RequestLog log;
    httplib::Server server;
    // The library's default, SO_REUSEPORT, would let a second server share a busy port and take half
    // the requests; SO_REUSEADDR alone still allows a quick restart on the same port.
    server.set_socket_options([](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server.set_mount_point("/", options.root);
    installFaults(server, options);
    server.set_logger([&log, &options](const httplib::Request& req, const httplib::Response& res) {
        const std::string what = req.method + " " + req.path;
        if (options.fault == Fault::Close) {
            log.line(what + " closed");
        } else {
            log.line(what + " " + std::to_string(res.status) + " " + std::to_string(res.body.size()) + " bytes");
        }
    });

    const int port = options.port == 0 ? server.bind_to_any_port(kHost) : options.port;
    if (port < 0 || (options.port != 0 && !server.bind_to_port(kHost, port))) {
        std::fprintf(stderr, "vorn17-promo-server: cannot listen on %s:%d\n", kHost, options.port);
        return 3;
    }
    log.line("vorn17-promo-server: serving " + std::filesystem::absolute(options.root).string() + " at http://" +
             kHost + ":" + std::to_string(port) + "/");

    std::atomic<bool> finished = false;
    std::thread stopper([&server, &finished, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A stop that lands before the accept loop has started is ignored by the server; repeat it.
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const bool ran = server.listen_after_bind();
    finished = true;
    // After a clean stop the waiter is already done; if the accept loop failed instead, wake it.
    if (!ran) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return ran ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Serves a promo folder over HTTP on 127.0.0.1, for trying the game against a local promo host."};
    Options options;
    std::string fault = "none";
    app.add_option("root", options.root, "folder to serve (documents and icons)")->required();
    app.add_option("-p,--port", options.port, "port to listen on; 0 picks a free one (printed on start)")
        ->capture_default_str()
        ->check(CLI::Range(0, 65535));
    app.add_option("--fault", fault,
                   "misbehave on every request: none, site-info (a host's placeholder page), 500 (server "
                   "error) or close (hang up mid-answer)")
        ->capture_default_str()
        ->check(CLI::IsMember({"none", "site-info", "500", "close"}));
    app.add_option("--delay-ms", options.delayMs, "wait this long before each answer")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.footer(
        "Each request is logged on standard output as 'METHOD /path STATUS SIZE bytes' ('METHOD /path "
        "closed' with --fault close). Stop with Ctrl-C or SIGTERM.\n"
        "Exit codes: 0 stopped, 2 wrong usage or no such folder, 3 cannot listen on the port.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    const std::map<std::string, Fault> faults{
        {"none", Fault::None}, {"site-info", Fault::SiteInfo}, {"500", Fault::ServerError}, {"close", Fault::Close}};
    options.fault = faults.at(fault);
    return serve(options);
}
