#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "child_process.h"
#include "game/ads/string_cipher.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {

using EncryptStringSample::StringCipher;
using test::ChildProcess;
using test::Finished;
using test::runTool;
using namespace std::chrono_literals;

const std::string kServer = VORN17_PROMO_SERVER;
const std::string kCipherTool = VORN17_CIPHER_TOOL;
const std::string kPass = "Promo0Phrase123x";
const std::string kAccount =
    "<Root><IDs NativePopupCount=\"1\" Package1=\"http://127.0.0.1/com.maker.racer.png\"/></Root>";
const std::string kIcon = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(300, '\xab');

// A promo folder (an account document enciphered by the maker's cipher tool, an icon) and a server on
// it at a free port. A file beside the folder must never be reachable through the server.
class PromoServer : public ::testing::Test {
protected:
    PromoServer() {
        std::filesystem::create_directory(root());
        test::writeFile(path("secret.txt"), "outside the promo folder");
        test::writeFile(path("pass.txt"), kPass + "\n");
        test::writeFile(path("account.plain"), kAccount);
        test::writeFile(root() + "/com.maker.racer.png", kIcon);
        const Finished enciphered = runTool(kCipherTool, {"encrypt", "-i", path("account.plain"), "-o",
                                                          root() + "/account.xml", "--pass-file", path("pass.txt")});
        EXPECT_EQ(enciphered.exitCode, 0) << enciphered.err;
    }

    std::string root() const { return path("promo"); }

    /// Starts the server with `options` and returns the client for it.
    httplib::Client& start(std::vector<std::string> options = {}) {
        options.insert(options.begin(), {root(), "--port", "0"});
        server_ = std::make_unique<ChildProcess>(kServer, options);
        const auto line = server_->waitForLine("http://127.0.0.1:");
        EXPECT_TRUE(line) << "the server never said where it listens";
        std::smatch match;
        if (line && std::regex_search(*line, match, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/"))) {
            port_ = std::stoi(match[1]);
        }
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        client_->set_read_timeout(10, 0);
        return *client_;
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    test::TempDir folder_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<httplib::Client> client_;
    int port_ = 0;
};

TEST_F(PromoServer, ServesADocumentThatTheGamesCipherReadsBack) {
    auto& client = start();
    const auto res = client.Get("/account.xml");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(StringCipher::Decrypt(res->body, kPass), kAccount);
    EXPECT_TRUE(server_->waitForLine("GET /account.xml 200 "));
}

TEST_F(PromoServer, ServesIconBytesUnchangedAndNothingElse) {
    auto& client = start();
    const auto icon = client.Get("/com.maker.racer.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(icon->body, kIcon);
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");

    const auto missing = client.Get("/com.maker.other.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    EXPECT_TRUE(server_->waitForLine("GET /com.maker.other.png 404 "));

    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/..%2fsecret.txt"}) {
        const auto escape = client.Get(path);
        ASSERT_TRUE(escape) << path;
        EXPECT_NE(escape->status, 200) << path;
        EXPECT_EQ(escape->body.find("outside"), std::string::npos) << path;
    }
}

// The listening socket, read from the kernel's table: bound to 127.0.0.1 and to nothing wider.
TEST_F(PromoServer, ListensOnTheLoopbackAddressOnly) {
    start();
    char port[8];
    std::snprintf(port, sizeof port, ":%04X", port_);
    std::vector<std::string> listeners;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            if (state == "0A" && local.ends_with(port)) listeners.push_back(local);  // 0A: listening
        }
    }
    EXPECT_EQ(listeners, std::vector<std::string>{std::string("0100007F") + port});
}

struct FaultCase {
    const char* name;
    const char* fault;
    int status;        // 0: no answer at all
    const char* body;  // text the answer must contain
    const char* logged;
};

// Test listings show the case's name rather than its bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class PromoServerFault : public PromoServer, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PromoServerFault, AnswersEveryRequestThatWay) {
    auto& client = start({"--fault", GetParam().fault});
    for (const char* path : {"/account.xml", "/com.maker.racer.png"}) {
        const auto res = client.Get(path);
        if (GetParam().status == 0) {
            EXPECT_FALSE(res) << path << " should have been cut off";
        } else {
            ASSERT_TRUE(res) << path;
            EXPECT_EQ(res->status, GetParam().status);
            EXPECT_NE(res->body.find(GetParam().body), std::string::npos) << res->body;
        }
        EXPECT_TRUE(server_->waitForLine(std::string("GET ") + path + " " + GetParam().logged)) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PromoServerFault,
                         ::testing::Values(FaultCase{"SiteInfo", "site-info", 200, "site-info", "200"},
                                           FaultCase{"ServerError", "500", 500, "", "500"},
                                           FaultCase{"Close", "close", 0, "", "closed"}),
                         test::caseNames());

// A real-time delay, so a real-time check: generous bounds either side.
TEST_F(PromoServer, DelaysEachAnswer) {
    auto& client = start({"--delay-ms", "600"});
    client.set_read_timeout(0, 150'000);
    EXPECT_FALSE(client.Get("/account.xml")) << "an impatient client gives up first";

    httplib::Client patient("127.0.0.1", port_);
    patient.set_read_timeout(20, 0);
    const auto before = std::chrono::steady_clock::now();
    const auto res = patient.Get("/account.xml");
    ASSERT_TRUE(res);
    EXPECT_GE(std::chrono::steady_clock::now() - before, 600ms);
    EXPECT_EQ(StringCipher::Decrypt(res->body, kPass), kAccount);
}

TEST_F(PromoServer, StopsCleanlyOnSigterm) {
    start();
    EXPECT_EQ(server_->stop().exitCode, 0);
}

TEST_F(PromoServer, RefusesAMissingFolderABusyPortAndBadOptions) {
    start();
    EXPECT_EQ(runTool(kServer, {path("nowhere")}).exitCode, 2);
    const Finished busy = runTool(kServer, {root(), "--port", std::to_string(port_)});
    EXPECT_EQ(busy.exitCode, 3);
    EXPECT_NE(busy.err.find("cannot listen"), std::string::npos) << busy.err;
    EXPECT_EQ(runTool(kServer, {root(), "--fault", "sometimes"}).exitCode, 2);
    EXPECT_EQ(runTool(kServer, {root(), "--port", "70000"}).exitCode, 2);

    const Finished help = runTool(kServer, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--fault"), std::string::npos);
}

}  // namespace
