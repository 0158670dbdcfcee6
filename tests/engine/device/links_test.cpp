/*
 * Checks how eng::Links routes a link, which links may come from outside, and how
 * eng::ProcessSpawner starts programs. The Links tests hand in a spawner that records argument
 * lists, then compare what it was asked to start, what opened() reported and what was logged.
 * allowsOutsideLink is a separate static check that needs no Links object. The ProcessSpawner
 * tests start a real program and look at the file system.
 */
#include "engine/device/links.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/device/log.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

/// Keeps the argument lists it was asked to start, and starts nothing.
class RecordingSpawner final : public eng::Spawner {
public:
    // The list is held by reference because Links takes ownership of the spawner through a
    // unique_ptr, while the test still has to read the calls afterwards. A non-empty error plays a
    // failed start; the call is recorded all the same.
    explicit RecordingSpawner(std::vector<std::vector<std::string>>& calls, std::string error = {})
        : calls_(calls), error_(std::move(error)) {}
    std::string spawn(const std::vector<std::string>& argv) override {
        calls_.push_back(argv);
        return error_;
    }

private:
    std::vector<std::vector<std::string>>& calls_;
    std::string error_;
};

struct LinkCase {
    const char* name;
    std::string url;
    bool opened;  // handed to the desktop's opener
};

// The capture is built from log, so log has to stay declared before it.
struct LinksFixture : ::testing::Test {
    eng::Log log;
    eng::LogCapture capture{log};
    std::vector<std::vector<std::string>> calls;
};

// Takes WithParamInterface rather than TestWithParam, because LinksFixture already derives from
// ::testing::Test and a second Test base would be ambiguous.
class LinksTest : public LinksFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinksTest, EachSchemeGoesTheRightWay) {
    const LinkCase& c = GetParam();
    eng::Links links(log, false, std::make_unique<RecordingSpawner>(calls));
    std::vector<std::string> reported;
    const eng::Connection linksOpened =
        links.opened().connect([&](const std::string& url) { reported.push_back(url); });

    links.openURL(c.url);

    // The Empty case expects a list with one empty string here, not an empty list.
    EXPECT_EQ(reported, std::vector<std::string>{c.url}) << "every call is reported, handled or not";
    if (c.opened) {
        // The opener itself and the link as one argument: no shell ever sees the text.
        EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
        EXPECT_TRUE(capture.lines().empty());
    } else {
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(capture.contains("No application on this device opens the link " + c.url));
    }
}

// UpperCaseScheme shows that the scheme is matched without regard to case while the opener still
// gets the link as written. The shell case uses ${IFS} in place of blanks, since a real blank
// would be refused before reaching the opener.
INSTANTIATE_TEST_SUITE_P(Schemes, LinksTest,
                         ::testing::Values(LinkCase{"Http", "http://127.0.0.1/page", true},
                                           LinkCase{"HttpsWithQuery", "https://127.0.0.1/a?b=c&d=e", true},
                                           LinkCase{"UpperCaseScheme", "HTTPS://127.0.0.1/upper", true},
                                           LinkCase{"Mailto", "mailto:someone@vorn17.example", true},
                                           LinkCase{"ShellCommandInTheLink",
                                                    "https://127.0.0.1/$(touch${IFS}pwned);rm${IFS}-rf${IFS}~", true},
                                           LinkCase{"StorePage", "market://details?id=org.vorn17.game", false},
                                           LinkCase{"StoreSearch", "market://search?q=pub:", false},
                                           LinkCase{"File", "file:///etc/passwd", false},
                                           LinkCase{"Javascript", "javascript:alert(1)", false},
                                           LinkCase{"NoScheme", "www.vorn17.example", false},
                                           LinkCase{"Empty", "", false}),
                         test::caseNames());

struct RefusedLinkCase {
    const char* name;
    std::string url;
    // Control characters appear as \x and two hex digits, so a newline (byte 10) becomes \x0a; a
    // plain blank stays as it is.
    std::string shownInLog;
};

class RefusedLinkTest : public LinksFixture, public ::testing::WithParamInterface<RefusedLinkCase> {};

TEST_P(RefusedLinkTest, ABlankOrControlCharacterNeverReachesTheOpener) {
    const RefusedLinkCase& c = GetParam();
    eng::Links links(log, false, std::make_unique<RecordingSpawner>(calls));
    links.openURL(c.url);
    EXPECT_TRUE(calls.empty());
    // Comparing the whole list also proves that a refused link gives exactly one log entry, so the
    // forged "[error]" text cannot start a line of its own.
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"Not opening the link " + c.shownInLog +
                                                        ": it holds a blank or a control character"});
}

// The store link with a newline gets this refusal and not the "No application" message, so the
// characters are checked before the scheme is.
INSTANTIATE_TEST_SUITE_P(
    Links, RefusedLinkTest,
    ::testing::Values(
        RefusedLinkCase{"Newline", "https://127.0.0.1/\n[error] forged", "https://127.0.0.1/\\x0a[error] forged"},
        RefusedLinkCase{"Blank", "https://127.0.0.1/a b", "https://127.0.0.1/a b"},
        RefusedLinkCase{"SecondArgumentForTheOpener", "https://127.0.0.1/ --help", "https://127.0.0.1/ --help"},
        RefusedLinkCase{"Tab", "https://127.0.0.1/\t", "https://127.0.0.1/\\x09"},
        RefusedLinkCase{"Escape", "mailto:a@vorn17.example\x1b[2J", "mailto:a@vorn17.example\\x1b[2J"},
        RefusedLinkCase{"Delete", "https://127.0.0.1/\x7f", "https://127.0.0.1/\\x7f"},
        RefusedLinkCase{"StoreLinkWithNewline", "market://details?id=x\ny", "market://details?id=x\\x0ay"}),
    test::caseNames());

struct OutsideLinkCase {
    const char* name;
    std::string url;
    bool allowed;
};

class OutsideLinkTest : public ::testing::TestWithParam<OutsideLinkCase> {};

TEST_P(OutsideLinkTest, OnlyWebLinksWithAHostMailAndStoreLinksMayComeFromOutside) {
    EXPECT_EQ(eng::Links::allowsOutsideLink(GetParam().url), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Links, OutsideLinkTest,
    ::testing::Values(
        OutsideLinkCase{"Https", "https://127.0.0.1/event?id=4#top", true},
        OutsideLinkCase{"UpperCaseHttp", "HTTP://127.0.0.1/", true},
        OutsideLinkCase{"Mailto", "mailto:help@vorn17.example", true},
        OutsideLinkCase{"StorePage", "market://details?id=org.vorn17.game", true},
        OutsideLinkCase{"UnicodeHost",
                        "https://b\xc3\xbc"
                        "cher.example/",
                        true},
        OutsideLinkCase{"LongestAllowed", "https://127.0.0.1/" + std::string(2048 - 18, 'a'), true},
        OutsideLinkCase{"OneByteTooLong", "https://127.0.0.1/" + std::string(2048 - 17, 'a'), false},
        OutsideLinkCase{"File", "file:///etc/passwd", false},
        OutsideLinkCase{"Javascript", "javascript:alert(1)", false},
        OutsideLinkCase{"MixedCaseJavascript", "JaVaScRiPt:alert(1)", false},
        OutsideLinkCase{"Data", "data:text/html;base64,PHNjcmlwdD4=", false},
        OutsideLinkCase{"Intent", "intent://scan/#Intent;end", false},
        OutsideLinkCase{"Content", "content://contacts/people/1", false},
        OutsideLinkCase{"BarePath", "/etc/passwd", false}, OutsideLinkCase{"OptionForTheOpener", "--help", false},
        OutsideLinkCase{"NoHost", "https:///etc/passwd", false}, OutsideLinkCase{"RelativeWebLink", "http:evil", false},
        OutsideLinkCase{"EmptyHost", "https://", false}, OutsideLinkCase{"Blank", "https://127.0.0.1/a b", false},
        OutsideLinkCase{"Newline", "https://127.0.0.1/\nforged", false},
        OutsideLinkCase{"Delete", "https://127.0.0.1/\x7f", false},
        OutsideLinkCase{"LeadingBlank", " https://127.0.0.1/", false}, OutsideLinkCase{"Empty", "", false}),
    test::caseNames());

TEST(LinksHeadless, ReportsEveryLinkAndOpensNone) {
    eng::Log log;
    eng::LogCapture capture(log);
    std::vector<std::vector<std::string>> calls;
    eng::Links links(log, true, std::make_unique<RecordingSpawner>(calls));
    std::vector<std::string> reported;
    const eng::Connection linksOpened =
        links.opened().connect([&](const std::string& url) { reported.push_back(url); });
    // The web link has a handler, so headless mode passes over it without a log line; the store
    // link has none and gives the single line counted below.
    links.openURL("https://127.0.0.1/");
    links.openURL("market://details?id=x");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(capture.lines().size(), 1u) << "only the link without a handler is logged";
}

TEST(LinksFailure, AnOpenerThatCannotStartIsLoggedAndTheGameGoesOn) {
    eng::Log log;
    eng::LogCapture capture(log);
    std::vector<std::vector<std::string>> calls;
    // The second spawner argument is the text spawn returns, which Links must carry into its log
    // line.
    eng::Links links(log, false, std::make_unique<RecordingSpawner>(calls, "No such file or directory"));
    links.openURL("https://127.0.0.1/");
    EXPECT_TRUE(capture.contains("Cannot open the link https://127.0.0.1/ with xdg-open: No such file or directory"));
}

TEST(ProcessSpawner, PassesEachArgumentUnchangedWithoutAShell) {
    test::TempDir dir;
    // Through a shell, this name would split at the blank and the semicolon and run "touch
    // injected" as a second command. Passed as one argument, it is just an odd file name.
    const std::string tricky = (dir / "a b;touch injected").string();
    eng::ProcessSpawner spawner;
    ASSERT_EQ(spawner.spawn({"touch", tricky}), "");
    // The test does not count on touch having finished when spawn returns, so it polls every 5 ms
    // and gives up after 10 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(tricky) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(std::filesystem::exists(tricky));
    // A relative path, so this looks in the working directory, where an injected command would
    // have left its file.
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(std::filesystem::exists(dir / "injected"));
}

TEST(ProcessSpawner, SaysWhyAProgramCannotStart) {
    eng::ProcessSpawner spawner;
    // This is the system's text for ENOENT, so a missing program has to be reported by spawn
    // itself, not lost in a child process.
    EXPECT_EQ(spawner.spawn({"vorn17-no-such-program"}), "No such file or directory");
}

}  // namespace
}  // namespace eng
