#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "game/ads/string_cipher.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using EncryptStringSample::StringCipher;
using test::ChildProcess;
using test::Finished;
using Json = nlohmann::json;

const std::string kServer = VORN17_PROMO_SERVER;
const std::string kGame = VORN17_GAME;
const fs::path kAssets = VORN17_ASSETS;
const fs::path kPlainDocuments = VORN17_PROMO_SOURCES;
// The sample settings file's pass phrase, which every shipped document is enciphered under.
const std::string kPass = "Vorn17SamplePass";
const std::vector<std::string> kPromoted = {"org.vorn17.skyracer", "org.vorn17.tankstorm", "org.vorn17.harborrun"};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The maker's plain document with its addresses moved from the sample port to `port`, enciphered.
std::string documentAt(const std::string& name, int port) {
    const std::string plain = std::regex_replace(readFile(kPlainDocuments / name), std::regex("127\\.0\\.0\\.1:8517"),
                                                 "127.0.0.1:" + std::to_string(port));
    return StringCipher::Encrypt(plain, kPass);
}

struct FaultCase {
    const char* name;
    std::string fault;
};

// The game as it ships (its packaged folder copied, the local ID document leading to the test's port)
// against vorn17-promo-server serving the sample promo folder on a free port of 127.0.0.1.
class PromoGame : public ::testing::TestWithParam<FaultCase> {
protected:
    void startServer(const std::string& fault) {
        fs::create_directories(promo());
        server_ = std::make_unique<ChildProcess>(
            kServer, std::vector<std::string>{promo().string(), "--port", "0", "--fault", fault});
        const auto line = server_->waitForLine("http://127.0.0.1:");
        ASSERT_TRUE(line) << "the server never said where it listens";
        std::smatch match;
        ASSERT_TRUE(std::regex_search(*line, match, std::regex("http://127\\.0\\.0\\.1:([0-9]+)/")));
        port_ = std::stoi(match[1]);

        // The server reads its folder at each request, so the documents can name the port it got.
        fs::copy(kAssets / "promo", promo(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        test::writeFile(promo() / "account.xml", documentAt("account.xml", port_));
        test::writeFile(promo() / "global.xml", documentAt("global.xml", port_));
        fs::copy(kAssets, assets(), fs::copy_options::recursive);
        test::writeFile(assets() / "vorn17" / "UserDetails.xml", documentAt("UserDetails.xml", port_));

        const std::string base = "http://127.0.0.1:" + std::to_string(port_) + "/";
        test::writeFile(folder_.path() / "vorn17.ini",
                        "[app]\npackage_name = org.vorn17.game\n[cipher]\npass_phrase = " + kPass +
                            "\n[promo]\naccount_url = " + base + "account.xml\nglobal_url = " + base +
                            "global.xml\n[network]\nprobe_url = " + base + "\nreachability = lan\n");
    }

    // The main menu with the promotion client, its stages given the network's answers one at a time;
    // then the menu once more, where the cross-promotion icon shows what the first visit brought, and
    // a tap on it when `tapIcon`.
    Finished play(bool tapIcon) {
        std::string script;
        for (int i = 0; i < 12; ++i) script += "frames 3\nnetwait\n";
        script += "load 1\n";
        for (int i = 0; i < 4; ++i) script += "frames 3\nnetwait\n";
        script += "dump MainMenu\n";
        if (tapIcon) script += "tap OnMiniaddicon\n";
        script += "quit\n";
        test::writeFile(folder_.path() / "run.script", script);
        ChildProcess game(kGame, {"--headless", "--script", (folder_.path() / "run.script").string(), "--data-dir",
                                  data().string(), "--assets", assets().string(), "--config",
                                  (folder_.path() / "vorn17.ini").string(), "--pref", "GameId=vorn17/", "--start",
                                  "Vorn_MainMenu", "--trace", (folder_.path() / "trace.jsonl").string()});
        return game.finish();
    }

    std::vector<Json> records(const std::string& kind) const {
        std::vector<Json> found;
        std::ifstream in(folder_.path() / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            Json record = Json::parse(line);
            if (record["kind"] == kind) found.push_back(std::move(record));
        }
        return found;
    }

    std::vector<std::string> cachedIcons() const {
        std::vector<std::string> found;
        for (const std::string& package : kPromoted)
            if (fs::exists(data() / (package + ".png"))) found.push_back(package);
        return found;
    }

    // The icon object of the dump: its active flag and its image.
    Json iconState() const {
        const std::vector<Json> states = records("state");
        if (states.empty()) return {};
        for (const Json& object : states.back()["objects"])
            if (object["name"] == "OnMiniaddicon") return object;
        return {};
    }

    fs::path promo() const { return folder_.path() / "promo"; }
    fs::path assets() const { return folder_.path() / "assets"; }
    fs::path data() const { return folder_.path() / "data"; }

    test::TempDir folder_;
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;
};

TEST_F(PromoGame, CachesEveryPromotedIconAndTheMenuShowsOneThatOpensItsStorePage) {
    startServer("none");
    const Finished run = play(true);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    EXPECT_EQ(cachedIcons(), kPromoted);
    for (const std::string& package : kPromoted)
        EXPECT_EQ(readFile(data() / (package + ".png")), readFile(kAssets / "promo" / "icons" / (package + ".png")));

    const Json icon = iconState();
    ASSERT_FALSE(icon.is_null()) << "no dump of the icon";
    EXPECT_EQ(icon["active"], true);
    EXPECT_EQ(icon["image"]["enabled"], true);
    EXPECT_EQ(icon["image"]["sprite"], Json::array({128, 128}));

    const std::vector<Json> links = records("link");
    ASSERT_EQ(links.size(), 1u);
    const std::string url = links[0]["url"];
    EXPECT_TRUE(url == "market://details?id=" + kPromoted[0] || url == "market://details?id=" + kPromoted[1] ||
                url == "market://details?id=" + kPromoted[2])
        << url;
    EXPECT_TRUE(server_->waitForLine("GET /global.xml 200 "));
}

TEST_P(PromoGame, AMisbehavingServerCachesNothingAndTheGamePlaysOn) {
    startServer(GetParam().fault);
    const Finished run = play(false);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    EXPECT_EQ(cachedIcons(), std::vector<std::string>{});
    // The local document's games are still listed, but their icons come from the same host: the first
    // showing's download fails and the icon hides.
    const Json icon = iconState();
    ASSERT_FALSE(icon.is_null()) << "no dump of the icon";
    EXPECT_EQ(icon["active"], false);
    EXPECT_TRUE(records("link").empty());
    for (const Json& line : records("log")) EXPECT_NE(line["text"], "NetworkCallSuccess");
}

INSTANTIATE_TEST_SUITE_P(Faults, PromoGame,
                         ::testing::Values(FaultCase{"site_info", "site-info"}, FaultCase{"server_error", "500"},
                                           FaultCase{"hang_up", "close"}),
                         test::caseNames());

}  // namespace
