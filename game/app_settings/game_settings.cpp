#include "game/app_settings/game_settings.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

using eng::settings_file::keepText;
using eng::settings_file::Take;

bool isPassPhraseShape(std::string_view v) {
    return v.size() == 16 &&
           std::all_of(v.begin(), v.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

constexpr eng::settings_file::Key<GameSettings> kKeys[] = {
    {"app.product_name", keepText<GameSettings, &GameSettings::productName>, ""},
    {"app.package_name", keepText<GameSettings, &GameSettings::packageName>, ""},
    {"feedback.email", keepText<GameSettings, &GameSettings::feedbackEmail>, ""},
    {"cipher.pass_phrase",
     [](GameSettings& s, std::string_view v) {
         s.cipherPassPhrase = eng::Secret(std::string(v));
         return isPassPhraseShape(v) ? Take::Ok : Take::Warn;
     },
     "16 letters and digits"},
    {"promo.account_url", keepText<GameSettings, &GameSettings::promoAccountUrl>, ""},
    {"promo.global_url", keepText<GameSettings, &GameSettings::promoGlobalUrl>, ""},
};

}  // namespace

eng::settings_file::Reader GameSettings::reader() { return eng::settings_file::readerOf(*this, kKeys); }

}  // namespace game
