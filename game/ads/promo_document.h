#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace game {

/// The plain text of an enciphered promo document, or empty text (with one error line) when it does not
/// decipher with `passPhrase`: empty text is then refused as XML, as any other text that is not XML.
std::string decipherPromoDocument(std::string_view cipherText, std::string_view passPhrase);

/// Reads a deciphered promo document into `document`. A text that is not well-formed XML, has no root,
/// holds more than `kMaxIdsElements` "IDs" elements or counts more than `kMaxPromotedGames` promoted
/// games is refused: `document` keeps what it held and the reason comes back as one log line.
std::optional<std::string> readPromoDocument(std::string_view text, pugi::xml_document& document);

}  // namespace game
