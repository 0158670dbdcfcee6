#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "game/ads/string_cipher.h"
#include "game/ads/utils_sdk.h"
#include "game/app_settings/a_game_utils.h"
#include "support/temp_dir.h"

namespace test {

inline constexpr const char* kPromoPass = "Promo0Phrase123x";
/// A package the device's package manager reports as installed.
inline constexpr const char* kInstalledPackage = "org.maker.installed";

/// A run of the game on a device that reaches a promo server of the test's own (127.0.0.1, a free port,
/// answering each path with what `serve` gave it, or 404), with a packaged folder holding the local ID
/// document under "vorn17/" and `kInstalledPackage` installed.
class PromoWorld : public ::testing::Test {
protected:
    void SetUp() override {
        eng::resetStatics();
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::string body;
            {
                const std::lock_guard lock(mutex_);
                const auto it = answers_.find(req.path);
                if (it == answers_.end()) {
                    res.status = 404;
                    return;
                }
                body = it->second;
                requested_.push_back(req.path);
            }
            std::this_thread::sleep_for(answerDelay);
            res.set_content(body, "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        end();
        server_.stop();
        thread_.join();
    }

    /// Starts a run on `platform` with the device set up for the SDK (as the first Marvanklocal does).
    void begin(eng::Platform platform = eng::Platform::Android) {
        end();
        writeFile(folder_.path() / "vorn17.ini", std::string("[network]\nreachability = lan\nprobe_url = ") + url("/") +
                                                     "\n[android]\ninstalled_packages = " + kInstalledPackage + "\n");
        eng::RuntimeOptions options;
        eng::DeviceOptions device;
        device.dataDir = folder_.path() / "data";
        device.assetsDir = folder_.path() / "assets";
        device.configFile = folder_.path() / "vorn17.ini";
        device.platform = platform;
        device.headless = true;
        device.logToFile = false;
        options.device = std::move(device);
        std::filesystem::create_directories(folder_.path() / "assets");
        runtime = std::make_unique<eng::Runtime>(std::move(options));
        log = std::make_unique<eng::LogCapture>(runtime->log());
        linkOpened = runtime->device().links().opened().connect([this](const std::string& u) { links.push_back(u); });
        runtime->device().prefs().setString("GameId", "vorn17/");
        AGameUtils::Cipher_Passwords = eng::Secret(kPromoPass);
        QuorelAdSdk::UtilsSdk::device = &runtime->device();
    }

    void end() {
        linkOpened = {};
        log.reset();
        runtime.reset();
        eng::resetStatics();
    }

    /// Loads a scene built by `build` and runs its first frame.
    eng::Scene& load(const std::function<void(eng::Scene&)>& build) {
        runtime->scenes().addScene("Promo", build);
        runtime->scenes().loadScene("Promo");
        runtime->step();
        return *runtime->activeScene();
    }

    /// Runs `frames` frames, each after every pending request has been answered, as on a device whose
    /// network keeps up with the frames.
    void settle(int frames) {
        for (int i = 0; i < frames; ++i) {
            answerPending();
            runtime->step();
        }
    }
    void answerPending() {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        eng::Requests& requests = runtime->device().requests();
        while (requests.pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
            requests.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    void serve(const std::string& path, const std::string& body) {
        const std::lock_guard lock(mutex_);
        answers_[path] = body;
    }
    std::vector<std::string> requested() {
        const std::lock_guard lock(mutex_);
        return requested_;
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    static std::string enciphered(const std::string& plain) {
        return EncryptStringSample::StringCipher::Encrypt(plain, kPromoPass);
    }
    void packageLocalDocument(const std::string& plain) {
        writeFile(folder_.path() / "assets" / "vorn17" / "UserDetails.xml", enciphered(plain));
    }

    std::size_t linesWith(const std::string& text) const {
        const std::vector<std::string> texts = log->texts();
        return static_cast<std::size_t>(std::count_if(
            texts.begin(), texts.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    TempDir folder_;
    /// How long the server takes over each answer; set before `begin`.
    std::chrono::milliseconds answerDelay{0};
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<eng::LogCapture> log;
    std::vector<std::string> links;
    eng::Connection linkOpened;

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<std::string> requested_;
};

}  // namespace test
