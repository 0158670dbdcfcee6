#include "game/consent/game_settings.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

using eng::settings_file::Take;

bool isPassPhraseShape(std::string_view v) {
    return v.size() == 16 &&
           std::all_of(v.begin(), v.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// clang-format off
constexpr eng::settings_file::Key<GameSettings> kKeys[] = {
    {"app.product_name", [](GameSettings& s, std::string_view v) { s.productName = v; return Take::Ok; }, ""},
    {"app.package_name", [](GameSettings& s, std::string_view v) { s.packageName = v; return Take::Ok; }, ""},
    {"feedback.email", [](GameSettings& s, std::string_view v) { s.feedbackEmail = v; return Take::Ok; }, ""},
    {"cipher.pass_phrase",
     [](GameSettings& s, std::string_view v) {
         s.cipherPassPhrase = eng::Secret(std::string(v));
         return isPassPhraseShape(v) ? Take::Ok : Take::Warn;
     },
     "16 letters and digits"},
    {"promo.account_url", [](GameSettings& s, std::string_view v) { s.promoAccountUrl = v; return Take::Ok; }, ""},
    {"promo.global_url", [](GameSettings& s, std::string_view v) { s.promoGlobalUrl = v; return Take::Ok; }, ""},
};
// clang-format on

}  // namespace

eng::settings_file::Reader GameSettings::reader() { return eng::settings_file::readerOf(*this, kKeys); }

}  // namespace game
