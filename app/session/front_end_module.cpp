/*
 * Finds the window front end's shared library on disk, opens it with dlopen and hands out the
 * table its entry function returns. The candidate paths come from the running program's own
 * location, and the outcome of the one search, table or error text, is held in a static that later
 * calls read. The shooter maker goes through the same load, so a failure there becomes a shooter
 * that repeats the reason.
 */
#include "app/session/front_end_module.h"

#include <dlfcn.h>

#include <bit>
#include <memory>
#include <system_error>

#ifndef VORN17_FRONT_END_MODULE
#define VORN17_FRONT_END_MODULE "vorn17-window.so"
#endif
#ifndef VORN17_FRONT_END_FROM_BINARY
#define VORN17_FRONT_END_FROM_BINARY "../lib/vorn17"
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

struct Opened {
    const FrontEnd* frontEnd = nullptr;
    std::string error;
};

Opened open() {
    std::error_code ec;
    // If the link cannot be read the path is empty, there are no candidates, and the search ends
    // in the "not installed" error.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    Opened opened;
    for (const fs::path& candidate : frontEndModuleCandidates(executable)) {
        // Only a missing file moves the search on; one that exists but fails to open, or lacks the
        // entry symbol, ends it with its own error.
        if (!fs::exists(candidate, ec)) continue;
        // The module's references into the game bind to this program's own (it exports them).
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            opened.error = "cannot open " + candidate.string() + ": " + (why != nullptr ? why : "unknown error");
            return opened;
        }
        using Entry = const FrontEnd* (*)();
        void* entry = dlsym(handle, "vorn17FrontEnd");
        if (entry == nullptr) {
            opened.error = candidate.string() + " is not the game's window module";
            return opened;
        }
        opened.frontEnd = std::bit_cast<Entry>(entry)();
        return opened;
    }
    opened.error = "the window module " VORN17_FRONT_END_MODULE " is not installed beside " + executable.string();
    return opened;
}

// Said by every shot of a program whose window module cannot be opened.
class RefusingShooter : public FrameShooter {
public:
    explicit RefusingShooter(std::string why) : why_(std::move(why)) {}
    std::optional<std::string> shoot(const fs::path&) override { return why_; }

private:
    std::string why_;
};

}  // namespace

std::vector<fs::path> frontEndModuleCandidates(const fs::path& executable) {
    if (executable.empty()) return {};
    const fs::path folder = executable.parent_path();
    // For /opt/x/bin/vorn17 the defaults give /opt/x/bin/vorn17-window.so, then
    // /opt/x/lib/vorn17/vorn17-window.so once the ".." is folded away.
    return {folder / VORN17_FRONT_END_MODULE,
            (folder / VORN17_FRONT_END_FROM_BINARY / VORN17_FRONT_END_MODULE).lexically_normal()};
}

const FrontEnd* loadFrontEnd(std::string& error) {
    // Opened once: the module stays for the rest of the process (its GL driver keeps state of its own).
    static const Opened opened = open();
    // A failure is kept too, so later calls report it again without a new search; on success
    // `error` is left as it was.
    if (opened.frontEnd == nullptr) error = opened.error;
    return opened.frontEnd;
}

ShooterMaker moduleShooterMaker() {
    return [](eng::Runtime& runtime) -> std::unique_ptr<FrameShooter> {
        std::string error;
        if (const FrontEnd* frontEnd = loadFrontEnd(error)) return frontEnd->makeShooter(runtime);
        return std::make_unique<RefusingShooter>("no renderer for screenshots: " + error);
    };
}

}  // namespace app
