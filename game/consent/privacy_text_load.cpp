#include "game/consent/privacy_text_load.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "game/ads/string_cipher.h"
#include "game/app_settings/a_game_utils.h"
#include "game/consent/consent_log.h"

namespace game {

namespace {

eng::Routine requestPrivacyText(eng::Runtime& runtime, std::string path, PrivacyTextArrived arrived) {
    const std::unique_ptr<eng::Request> request = runtime.device().requests().get(path);
    co_await eng::until(*request);
    if (!request->succeeded()) {
        logFileNotFound(runtime.log(), request->error());
        arrived(std::nullopt);
        co_return;
    }
    arrived(decipherPrivacyText(request->text(), runtime.log()));
}

// The whole file at once, or nothing (logged): a missing or unreadable file must never throw out of
// the scene's start.
std::optional<std::string> readWholeFile(const std::string& path, eng::Log& log) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        logFileNotFound(log, "Cannot read " + path + ": it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logFileNotFound(log, "Cannot read " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    if (in.bad()) {
        logFileNotFound(log, "Cannot read " + path + ": read error");
        return std::nullopt;
    }
    return text;
}

}  // namespace

void loadPrivacyText(eng::Component& owner, bool onAndroid, const std::string& path, PrivacyTextArrived arrived) {
    if (onAndroid) {
        owner.startRoutine(requestPrivacyText(owner.runtime(), path, std::move(arrived)));
    } else if (std::optional<std::string> cipherText = readWholeFile(path, owner.runtime().log())) {
        arrived(decipherPrivacyText(*cipherText, owner.runtime().log()));
    } else {
        arrived(std::nullopt);
    }
}

std::string decipherPrivacyText(std::string_view cipherText, eng::Log& log) {
    std::optional<std::string> plain =
        EncryptStringSample::StringCipher::tryDecrypt(cipherText, AGameUtils::Cipher_Passwords.reveal());
    if (!plain) {
        log.error(
            "The privacy text does not decipher with the game's pass phrase ([cipher] pass_phrase); "
            "no privacy text is shown");
        return {};
    }
    return std::move(*plain);
}

}  // namespace game
