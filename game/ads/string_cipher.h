#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace EncryptStringSample {

/// The maker's text cipher. Packaged SDK files and promo-server answers arrive in this form: Base64 of a
/// 32-byte salt, a 32-byte initialisation vector and Rijndael-256 CBC data (PKCS#7), keyed by PBKDF2 with
/// HMAC-SHA1 over the pass phrase. Every call derives its key afresh; nothing is kept between calls.
class StringCipher {
public:
    /// Key length in bits; the salt and the initialisation vector have the same length.
    static constexpr int Keysize = 256;
    static constexpr int DerivationIterations = 1000;

    /// Enciphers UTF-8 text with a fresh salt and vector, so two calls never give the same cipher text.
    /// Ill-formed UTF-8 in `plainText` is enciphered as U+FFFD, so whatever comes out deciphers again.
    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);

    /// The plain text of a cipher text, or empty text on any failure (not Base64, too short, not whole
    /// blocks, bad padding as with a wrong pass phrase, not UTF-8). Never throws.
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);

    /// 32 bytes from the secure random generator, for salts and vectors.
    static std::array<std::uint8_t, Keysize / 8> Generate256BitsOfRandomEntropy();

    /// Decrypt that tells a failure apart from an empty plain text; the maker's tools report the failure.
    static std::optional<std::string> tryDecrypt(std::string_view cipherText, std::string_view passPhrase);
};

}  // namespace EncryptStringSample
