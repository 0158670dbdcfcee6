/*
 * Turns an enciphered promo document into plain text and then into a checked XML tree. A failed
 * decipher yields empty text, which readPromoDocument passes over silently because the error is
 * already logged.
 */
#include "game/ads/promo_document.h"

#include <cstddef>

#include "game/ads/promo_limits.h"
#include "game/ads/string_cipher.h"
#include "game/ads/utils_sdk.h"

namespace game {

std::string decipherPromoDocument(std::string_view cipherText, std::string_view passPhrase) {
    std::optional<std::string> plain = EncryptStringSample::StringCipher::tryDecrypt(cipherText, passPhrase);
    if (!plain) {
        QuorelAdSdk::UtilsSdk::logError(
            "Promo document does not decipher with the game's pass phrase ([cipher] pass_phrase); not read");
        return {};
    }
    return std::move(*plain);
}

// No reason returned does not prove that a new document was read: empty text gives the same result
// and leaves the target as it was.
std::optional<std::string> readPromoDocument(std::string_view text, pugi::xml_document& document) {
    // The empty text of a document that did not decipher has been reported already.
    if (text.empty()) return std::nullopt;
    // Parsed into a separate document and moved over only after all checks, so a refusal cannot
    // leave the caller's half replaced.
    pugi::xml_document fresh;
    const pugi::xml_parse_result read = fresh.load_buffer(text.data(), text.size());
    if (!read) {
        return std::string("Promo document is not well-formed XML (") + read.description() + " at byte " +
               std::to_string(read.offset) + "); not read";
    }
    const pugi::xml_node root = fresh.document_element();
    if (!root) return std::string("Promo document has no root element; not read");
    std::size_t idsCount = 0;
    for (const pugi::xml_node& ids : root.children("IDs")) {
        // Sixteen elements pass; the seventeenth is refused.
        if (++idsCount > kMaxIdsElements) {
            return "Promo document has more than " + std::to_string(kMaxIdsElements) + " \"IDs\" elements; not read";
        }
        // A missing count reads as 0. The limit holds for each element by itself, so two with 64
        // games each pass.
        const long long games = ids.attribute("NativePopupCount").as_llong(0);
        if (games > kMaxPromotedGames) {
            return "Promo document counts " + std::to_string(games) + " promoted games, more than " +
                   std::to_string(kMaxPromotedGames) + "; not read";
        }
    }
    document = std::move(fresh);
    return std::nullopt;
}

}  // namespace game
