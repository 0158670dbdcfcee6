#include "game/consent/privacy_text_load.h"

#include <memory>
#include <optional>

#include "engine/base/whole_file.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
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

// A notice of a few pages; a stray huge file must not hold up the scene's start.
constexpr std::size_t kMaxPrivacyTextBytes = std::size_t{1} << 20;

// The whole file at once, or nothing (logged).
std::optional<std::string> readPrivacyFile(const std::string& path, eng::Log& log) {
    std::string error;
    std::optional<std::string> text = eng::readWholeFile(path, error, {.maxBytes = kMaxPrivacyTextBytes});
    if (!text) logFileNotFound(log, "Cannot read " + eng::printable(path) + ": " + error);
    return text;
}

}  // namespace

void loadPrivacyText(eng::Component& owner, bool onAndroid, const std::string& path, PrivacyTextArrived arrived) {
    if (onAndroid) {
        owner.startRoutine(requestPrivacyText(owner.runtime(), path, std::move(arrived)));
    } else if (std::optional<std::string> cipherText = readPrivacyFile(path, owner.runtime().log())) {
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
