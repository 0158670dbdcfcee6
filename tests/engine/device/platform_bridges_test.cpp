/*
 * Checks the package lookup and the feedback mail bridge. A sendEmail call goes out twice: as a
 * FeedbackMail through sent(), and as a mailto link that Links reports through opened(). The tests
 * listen to both signals, then check the link text by itself.
 */
#include "engine/device/platform_bridges.h"

#include <gtest/gtest.h>

#include "engine/device/links.h"
#include "engine/device/log.h"

namespace eng {
namespace {

TEST(PackageManager, KnowsOnlyTheListedPackages) {
    const eng::PackageManager pm({"org.vorn17.other", "org.vorn17.third"});
    const auto info = pm.getPackageInfo("org.vorn17.other", 0);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->packageName, "org.vorn17.other");
    // "org.vorn17" begins both listed names, so a lookup by prefix would wrongly find one.
    EXPECT_FALSE(pm.getPackageInfo("org.vorn17", 0).has_value()) << "no prefix matches";
    EXPECT_FALSE(pm.getPackageInfo("", 0).has_value());
    EXPECT_FALSE(eng::PackageManager({}).getPackageInfo("org.vorn17.other", 0).has_value());
}

TEST(FeedbackMail, TheCallIsReportedAndOpensAMailToTheRecipient) {
    eng::Log log;
    // Headless, so the mailto link is reported but no mail program starts.
    eng::Links links(log, true);
    eng::FeedbackMailPlugin plugin(links);
    std::vector<eng::FeedbackMail> mails;
    std::vector<std::string> opened;
    const eng::Connection mailsSent =
        plugin.instance().sent().connect([&](const eng::FeedbackMail& m) { mails.push_back(m); });
    const eng::Connection linksOpened = links.opened().connect([&](const std::string& url) { opened.push_back(url); });

    plugin.instance().sendEmail("Robot Car City", "org.vorn17.game", "1.0", "feedback@vorn17.example");

    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].productName, "Robot Car City");
    EXPECT_EQ(mails[0].packageName, "org.vorn17.game");
    EXPECT_EQ(mails[0].emailVersion, "1.0");
    EXPECT_EQ(mails[0].emailId, "feedback@vorn17.example");
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:feedback@vorn17.example?subject=Robot%20Car%20City%20feedback"
                                               "&body=Package%3A%20org.vorn17.game%0AVersion%3A%201.0%0A"});
}

TEST(FeedbackMail, TextThatWouldBreakTheLinkIsEscaped) {
    // The "?" and "=" in the address become %3F and %3D, so "cc=" stays part of the address and
    // adds no recipient; "@" is left alone. The "&" in the product name becomes %26, or it would
    // end the subject field.
    const std::string link = eng::FeedbackMailActivity::mailtoLink({"A&B?", "p", "1", "x@y.example?cc=evil@z.example"});
    EXPECT_EQ(link,
              "mailto:x@y.example%3Fcc%3Devil@z.example?subject=A%26B%3F%20feedback"
              "&body=Package%3A%20p%0AVersion%3A%201%0A");
    // With no product name the subject is "Feedback", not a blank followed by "feedback".
    EXPECT_EQ(eng::FeedbackMailActivity::mailtoLink({"", "", "", ""}),
              "mailto:?subject=Feedback&body=Package%3A%20%0AVersion%3A%20%0A");
}

}  // namespace
}  // namespace eng
