#include "engine/device/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/device/log.h"
#include "engine/device/url.h"

extern char** environ;

namespace eng {

ProcessSpawner::~ProcessSpawner() { reap(); }

void ProcessSpawner::reap() {
    std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::string ProcessSpawner::spawn(const std::vector<std::string>& argv) {
    reap();
    if (argv.empty()) return "nothing to start";
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    // The opener may start a browser that lives on after us: it must not inherit the settings file,
    // the log file or the game's sockets.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::strerror(rc);
    children_.push_back(pid);
    return {};
}

namespace {

// A blank or a control character could end the link where a reader of the command line or the log
// would not expect it, so no link holding one is ever opened.
bool holdsBlankOrControl(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

}  // namespace

Links::Links(Log& log, bool headless, std::unique_ptr<Spawner> spawner)
    : log_(log), headless_(headless), spawner_(spawner ? std::move(spawner) : std::make_unique<ProcessSpawner>()) {}

bool Links::hasHandler(std::string_view url) {
    const std::string scheme = urlScheme(url);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool Links::allowsOutsideLink(std::string_view url) {
    if (url.size() > kMaxOutsideLinkLength || holdsBlankOrControl(url)) return false;
    const std::string scheme = urlScheme(url);
    if (scheme == "http" || scheme == "https") {
        // "http:relative" or "https:///path" have no host: a browser guesses what they mean.
        const std::string_view rest = url.substr(scheme.size() + 1);
        return rest.size() > 2 && rest.starts_with("//") &&
               std::string_view("/?#").find(rest[2]) == std::string_view::npos;
    }
    return scheme == "mailto" || scheme == "market";
}

void Links::openURL(std::string_view url) {
    const std::string link(url);
    opened_.emit(link);
    if (holdsBlankOrControl(link)) {
        log_.warning("Not opening the link " + printable(link) + ": it holds a blank or a control character");
        return;
    }
    if (!hasHandler(link)) {
        log_.warning("No application on this device opens the link " + printable(link));
        return;
    }
    if (headless_) return;
    const std::string error = spawner_->spawn({kOpener, link});
    if (!error.empty()) log_.error("Cannot open the link " + printable(link) + " with " + kOpener + ": " + error);
}

}  // namespace eng
