#include "game/ads/string_cipher.h"

#include <exception>
#include <span>

#include "platform/crypto/base64.h"
#include "platform/crypto/cbc.h"
#include "platform/crypto/key_material.h"
#include "platform/crypto/rijndael256.h"
#include "platform/crypto/utf8.h"

namespace EncryptStringSample {
namespace {

constexpr std::size_t kFieldBytes = StringCipher::Keysize / 8;
static_assert(kFieldBytes == plat::Rijndael256::kKeySize && kFieldBytes == plat::Rijndael256::kBlockSize,
              "salt, vector, key and block all share one size in this format");

using Field = std::array<std::uint8_t, kFieldBytes>;

// The key only lives while one message is processed, and is wiped afterwards.
class DerivedKey {
public:
    DerivedKey(std::string_view passPhrase, std::span<const std::uint8_t, kFieldBytes> salt) {
        plat::pbkdf2HmacSha1(passPhrase, salt, StringCipher::DerivationIterations, key_);
    }
    ~DerivedKey() { plat::wipe(key_); }
    DerivedKey(const DerivedKey&) = delete;
    DerivedKey& operator=(const DerivedKey&) = delete;

    const Field& bytes() const { return key_; }

private:
    Field key_{};
};

std::span<const std::uint8_t> asBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string StringCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    const Field salt = Generate256BitsOfRandomEntropy();
    const Field iv = Generate256BitsOfRandomEntropy();
    const std::string utf8 = plat::toValidUtf8(plainText);

    const DerivedKey key(passPhrase, salt);
    const plat::Rijndael256 cipher(key.bytes());
    const plat::Bytes data = plat::cbcEncryptPkcs7(cipher, iv, asBytes(utf8));

    plat::Bytes message;
    message.reserve(salt.size() + iv.size() + data.size());
    message.insert(message.end(), salt.begin(), salt.end());
    message.insert(message.end(), iv.begin(), iv.end());
    message.insert(message.end(), data.begin(), data.end());
    return plat::base64Encode(message);
}

std::optional<std::string> StringCipher::tryDecrypt(std::string_view cipherText, std::string_view passPhrase) {
    try {
        const auto message = plat::base64Decode(cipherText);
        // Salt, vector and at least the one block that padding always adds.
        if (!message || message->size() < 3 * kFieldBytes) return std::nullopt;

        const std::span<const std::uint8_t> all(*message);
        const auto salt = all.first<kFieldBytes>();
        const auto iv = all.subspan<kFieldBytes, kFieldBytes>();
        const auto data = all.subspan(2 * kFieldBytes);

        const DerivedKey key(passPhrase, salt);
        const plat::Rijndael256 cipher(key.bytes());
        auto plain = plat::cbcDecryptPkcs7(cipher, iv, data);
        if (!plain) return std::nullopt;

        std::string text(plain->begin(), plain->end());
        if (!plat::isValidUtf8(text)) return std::nullopt;
        return text;
    } catch (const std::exception&) {
        // Out of memory or a failed key derivation: callers were promised empty text, not an exception.
        return std::nullopt;
    }
}

std::string StringCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    return tryDecrypt(cipherText, passPhrase).value_or(std::string{});
}

std::array<std::uint8_t, StringCipher::Keysize / 8> StringCipher::Generate256BitsOfRandomEntropy() {
    Field bytes;
    plat::secureRandomBytes(bytes);
    return bytes;
}

}  // namespace EncryptStringSample
