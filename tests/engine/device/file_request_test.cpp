/*
 * Checks how Requests turns a path or URL into the contents of a file. Asking only queues a
 * request; pump() completes it, successes and failures alike, and the outcome can be read from the
 * request or from the completed signal. The tests cover the accepted spellings, the error texts,
 * the size limit, and the typed factories. The last ones settle ownership: the caller holds the
 * request, and either side may go first.
 */
#include <gtest/gtest.h>

#include "engine/device/requests.h"
#include "support/temp_dir.h"
#include "support/unreadable_files.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class FileRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::writeFile(dir / "assets/game1/UserDetails.xml", "<root/>");
        test::writeFile(dir / "assets/LoadText.txt", "line one\nline two\n");
    }
    fs::path packaged() const { return dir / "assets"; }

    test::TempDir dir;
    // Built before SetUp writes the files, which works because a file is looked up when its
    // request is carried out. It follows dir, whose path it needs.
    eng::Requests requests{dir / "assets"};
};

// Every form the game spells a packaged file in reads the same file.
TEST_F(FileRequestTest, PathsAndFileUrlsReadTheFile) {
    const std::string abs = packaged().string();
    const std::vector<std::string> forms = {
        "game1/UserDetails.xml",                      // relative: inside the packaged folder
        abs + "/game1/UserDetails.xml",               // the Android form: folder "/" id file name
        "file://" + abs + "/game1/UserDetails.xml",   // a proper file URL
        "file:///" + abs + "/game1/UserDetails.xml",  // "file:///" glued to an absolute folder
        "file://localhost" + abs + "/game1/UserDetails.xml",
        "FILE://" + abs + "/game1/UserDetails.xml",
    };
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        auto request = requests.get(form);
        // get() chooses the kind of request from the text it is given. The cast yields null for
        // any other kind, such as a web request.
        ASSERT_NE(dynamic_cast<eng::FileRequest*>(request.get()), nullptr);
        EXPECT_FALSE(request->isDone()) << "a request completes on a later frame, never at once";
        requests.pump();
        ASSERT_TRUE(request->isDone());
        EXPECT_TRUE(request->succeeded()) << request->error();
        EXPECT_EQ(request->text(), "<root/>");
        // The request reports its address just as the caller spelled it, not the path it was
        // resolved to.
        EXPECT_EQ(request->url(), form);
    }
}

TEST_F(FileRequestTest, FailuresCompleteWithAnErrorText) {
    struct Case {
        std::string url;
        std::string errorPart;
    };
    const std::vector<Case> cases = {
        {"game1/Missing.xml", "No such file"},
        {"file:///" + packaged().string() + "/Disclaimer.png", "No such file"},
        {"game1", "it is a folder"},
        {"file://other.host/tmp/a.txt", "other machines"},
        {"market://details?id=org.vorn17.game", "Unsupported URL scheme \"market\""},
        {"ftp://127.0.0.1/a.txt", "Unsupported URL scheme \"ftp\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = requests.get(c.url);
        // Even an address that can be refused on sight waits for the pump, so callers handle
        // failures in the same place as results.
        EXPECT_FALSE(request->isDone());
        requests.pump();
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
        EXPECT_TRUE(request->text().empty());
        // The status stays 0 because no web server has answered.
        EXPECT_EQ(request->status(), 0);
    }
}

TEST_F(FileRequestTest, AFileThatCannotBeReadFailsTheRequestWithTheReadersReason) {
    // The same small limit goes to the requests and to the helper that makes the unreadable files,
    // so a file the helper makes too large is too large for the reader as well.
    const std::size_t limit = 64;
    requests.setLimits({.maxBodyBytes = limit});
    const fs::path file = packaged() / "game1/UserDetails.xml";
    for (const test::UnreadableFile& c : test::unreadableFiles(limit)) {
        SCOPED_TRACE(c.name);
        // Each case is set up at the same path, so the request stays the same and only the state
        // of the file differs.
        c.make(file);
        auto request = requests.get("game1/UserDetails.xml");
        requests.pump();
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->succeeded());
        // The whole message is compared: it names the full path although the request was relative,
        // and ends with the reason the reader gave.
        EXPECT_EQ(request->error(), "Cannot read " + file.string() + ": " + c.reason);
        EXPECT_TRUE(request->text().empty());
    }
}

TEST_F(FileRequestTest, TypedFactoriesRefuseTheOtherKind) {
    // Each address has a scheme that belongs to the other factory, so both are refused for the
    // scheme alone. As elsewhere, the error arrives with the pump.
    auto file = requests.file("http://127.0.0.1/a.txt");
    auto web = requests.web("file:///etc/hostname");
    requests.pump();
    EXPECT_NE(file->error().find("Unsupported URL scheme \"http\""), std::string::npos) << file->error();
    EXPECT_NE(web->error().find("Unsupported URL scheme \"file\""), std::string::npos) << web->error();
}

TEST_F(FileRequestTest, CompletionsAreReportedOnceEach) {
    std::vector<eng::RequestResult> seen;
    const eng::Connection completions =
        requests.completed().connect([&](const eng::RequestResult& r) { seen.push_back(r); });
    auto ok = requests.get("LoadText.txt");
    auto missing = requests.get("nothing.txt");
    requests.pump();
    // The second pump finds nothing left to complete and must not report the same results again.
    requests.pump();
    ASSERT_EQ(seen.size(), 2u);
    // Completions arrive in the order the requests were made, and a failure is reported through
    // the same signal as a success.
    EXPECT_EQ(seen[0].url, "LoadText.txt");
    EXPECT_FALSE(seen[0].web);
    EXPECT_TRUE(seen[0].error.empty());
    EXPECT_EQ(seen[1].url, "nothing.txt");
    EXPECT_FALSE(seen[1].error.empty());
    EXPECT_EQ(ok->text(), "line one\nline two\n");
}

TEST_F(FileRequestTest, ARequestDroppedBeforeItsFrameIsForgotten) {
    std::vector<eng::RequestResult> seen;
    const eng::Connection completions =
        requests.completed().connect([&](const eng::RequestResult& r) { seen.push_back(r); });
    auto request = requests.get("LoadText.txt");
    EXPECT_EQ(requests.pending(), 1u);
    // Destroying the request withdraws it at once: the pending count falls to zero without a pump,
    // and the later pump has nothing to report.
    request.reset();
    EXPECT_EQ(requests.pending(), 0u);
    requests.pump();
    EXPECT_TRUE(seen.empty());
}

TEST(RequestsLifetime, ARequestThatOutlivesItsRequestsEndsWithAnError) {
    // Declared outside the block so that it outlives the Requests object it came from.
    std::unique_ptr<eng::Request> request;
    {
        eng::Requests requests{"."};
        request = requests.get("LoadText.txt");
    }
    // No pump ever ran, so the request can only have been finished by the destruction of its
    // Requests. A caller that still waits on it sees an error instead of waiting for ever.
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error().find("Cancelled"), std::string::npos);
}

}  // namespace
}  // namespace eng
