// The maker's string cipher on any text through its two callers, the promo documents and the privacy
// text, under the sample pass phrase so that real files get past the padding to the UTF-8 check.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/device/log.h"
#include "game/ads/promo_document.h"
#include "game/app_settings/a_game_utils.h"
#include "game/consent/privacy_text_load.h"

namespace {

constexpr std::string_view kPassPhrase = "Vorn17SamplePass";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view cipherText(reinterpret_cast<const char*>(data), size);
    AGameUtils::Cipher_Passwords = eng::Secret(std::string(kPassPhrase));
    eng::Log log;
    log.endSetUp();
    (void)game::decipherPromoDocument(cipherText, kPassPhrase);
    (void)game::decipherPrivacyText(cipherText, log);
    return 0;
}
