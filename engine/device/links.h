#pragma once

#include <sys/types.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"

namespace eng {

class Log;

/// Starts another program from an argument list (argv[0] is looked up on PATH), never through a shell.
class Spawner {
public:
    virtual ~Spawner() = default;
    /// Returns empty text when the program started, otherwise why it did not.
    virtual std::string spawn(const std::vector<std::string>& argv) = 0;
};

/// The real spawner: posix_spawnp with only stdin, stdout and stderr passed on. Finished children are
/// reaped on the next spawn and when it goes, so openers that exit leave no zombies behind.
class ProcessSpawner final : public Spawner {
public:
    ~ProcessSpawner() override;
    std::string spawn(const std::vector<std::string>& argv) override;

private:
    void reap();
    std::vector<pid_t> children_;
};

/// The link opener. Every call is reported to observers; a link holding a blank or a control character
/// is refused with one warning, web and mail links go to the desktop's opener (`xdg-open`), other
/// schemes (the store's market: links) have no handler here and are logged as such.
/// Headless runs open nothing: the observers (and so the trace) still see every link.
class Links {
public:
    static constexpr const char* kOpener = "xdg-open";

    /// `spawner` defaults to a `ProcessSpawner`; tests pass one that records.
    Links(Log& log, bool headless, std::unique_ptr<Spawner> spawner = nullptr);

    /// Called by the game to leave for a browser, mail program or store. Never throws, never blocks.
    void openURL(std::string_view url);

    /// Observers of every link the game asked to open, handled or not.
    Signal<std::string>& opened() { return opened_; }

    bool headless() const { return headless_; }

    /// True for the schemes this device has a handler for: http, https and mailto.
    static bool hasHandler(std::string_view url);

    /// The longest link that text from outside may ask for; longer ones are refused.
    static constexpr std::size_t kMaxOutsideLinkLength = 2048;
    /// True for a link from outside the game (a push message's data) that may be handed to `openURL`: an
    /// http or https link with a host, a mailto: or the store's market: link, with no blank or control
    /// character, at most `kMaxOutsideLinkLength` bytes. Anything else (file:, javascript:, intent:, a
    /// bare path) could make the phone run or show what the sender chose, so it is never asked for.
    static bool allowsOutsideLink(std::string_view url);

private:
    Log& log_;
    bool headless_;
    std::unique_ptr<Spawner> spawner_;
    Signal<std::string> opened_;
};

}  // namespace eng
