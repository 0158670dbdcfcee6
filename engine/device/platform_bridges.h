#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/signal.h"

namespace eng {

class Links;

/// What the package manager tells about an installed package.
struct PackageInfo {
    std::string packageName;
};

/// Stand-in for Android's package manager: the packages installed beside the game come from the
/// settings file, so a test or a player can say which of the maker's other games "are installed".
class PackageManager {
public:
    explicit PackageManager(std::vector<std::string> installed) : installed_(std::move(installed)) {}

    /// The package's information when it is installed, nothing otherwise (where Android throws its
    /// name-not-found error). `flags` is accepted as the game passes it; no flag changes the answer here.
    std::optional<PackageInfo> getPackageInfo(std::string_view packageName, int flags) const;

    const std::vector<std::string>& installed() const { return installed_; }

private:
    std::vector<std::string> installed_;
};

/// The four strings of a feedback mail call, in the order the game passes them.
struct FeedbackMail {
    std::string productName;
    std::string packageName;
    std::string emailVersion;
    std::string emailId;  // the recipient
};

/// Stand-in for the plug-in's mail activity: reports every call and composes the mail through a
/// mailto: link (recipient, the product name in the subject, package and version in the body), which
/// the link opener hands to the desktop's mail program.
class FeedbackMailActivity {
public:
    explicit FeedbackMailActivity(Links& links) : links_(links) {}

    /// Called by the game's feedback button.
    void sendEmail(std::string_view productName, std::string_view packageName, std::string_view emailVersion,
                   std::string_view emailId);

    /// Observers of every call (the trace's `mail` record).
    Signal<FeedbackMail>& sent() { return sent_; }

    /// The mailto: link a call opens.
    static std::string mailtoLink(const FeedbackMail& mail);

private:
    Links& links_;
    Signal<FeedbackMail> sent_;
};

/// The plug-in's activity class, reached as the game reaches it: `instance()`, then `sendEmail`.
class FeedbackMailPlugin {
public:
    explicit FeedbackMailPlugin(Links& links) : activity_(links) {}

    /// The one activity object of the run.
    FeedbackMailActivity& instance() { return activity_; }

private:
    FeedbackMailActivity activity_;
};

}  // namespace eng
