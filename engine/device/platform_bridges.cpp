#include "engine/device/platform_bridges.h"

#include <algorithm>

#include "engine/device/links.h"
#include "engine/device/url.h"

namespace eng {

std::optional<PackageInfo> PackageManager::getPackageInfo(std::string_view packageName, int /*flags*/) const {
    if (std::find(installed_.begin(), installed_.end(), packageName) == installed_.end()) return std::nullopt;
    return PackageInfo{std::string(packageName)};
}

void FeedbackMailActivity::sendEmail(std::string_view productName, std::string_view packageName,
                                     std::string_view emailVersion, std::string_view emailId) {
    const FeedbackMail mail{std::string(productName), std::string(packageName), std::string(emailVersion),
                            std::string(emailId)};
    sent_.emit(mail);
    links_.openURL(mailtoLink(mail));
}

std::string FeedbackMailActivity::mailtoLink(const FeedbackMail& mail) {
    const std::string subject = mail.productName.empty() ? "Feedback" : mail.productName + " feedback";
    const std::string body = "Package: " + mail.packageName + "\nVersion: " + mail.emailVersion + "\n";
    // RFC 6068: the address keeps its "@"; everything else that is not plain is escaped.
    return "mailto:" + percentEncode(mail.emailId, "@+") + "?subject=" + percentEncode(subject) +
           "&body=" + percentEncode(body);
}

}  // namespace eng
