#pragma once

// An independent Rijndael-256 (libmcrypt) and the maker's cipher text scheme assembled from it and from
// OpenSSL's PBKDF2 and Base64, without any of our own crypto code. Tests compare against it; the cipher
// benchmark runs it beside our path. Test-only: the game never links libmcrypt.

#include <mcrypt.h>
#include <openssl/evp.h>

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test::reference {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kBlock = 32;

/// libmcrypt's "rijndael-256" in ECB or CBC mode, opened for one key (and vector). It never pads.
class McryptRijndael256 {
public:
    McryptRijndael256(const char* mode, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv = {}) {
        td_ = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>(mode), nullptr);
        if (td_ == MCRYPT_FAILED) throw std::runtime_error("libmcrypt has no rijndael-256");
        Bytes keyCopy(key.begin(), key.end());
        Bytes ivCopy(iv.begin(), iv.end());
        if (mcrypt_generic_init(td_, keyCopy.data(), static_cast<int>(keyCopy.size()),
                                ivCopy.empty() ? nullptr : ivCopy.data()) < 0) {
            mcrypt_module_close(td_);
            throw std::runtime_error("libmcrypt refused the key");
        }
    }
    ~McryptRijndael256() {
        mcrypt_generic_deinit(td_);
        mcrypt_module_close(td_);
    }
    McryptRijndael256(const McryptRijndael256&) = delete;
    McryptRijndael256& operator=(const McryptRijndael256&) = delete;

    /// In place; the length must be a whole number of blocks. CBC chains across calls.
    void encrypt(std::span<std::uint8_t> data) { mcrypt_generic(td_, data.data(), static_cast<int>(data.size())); }
    void decrypt(std::span<std::uint8_t> data) { mdecrypt_generic(td_, data.data(), static_cast<int>(data.size())); }

private:
    MCRYPT td_;
};

inline Bytes pkcs7Pad(std::span<const std::uint8_t> plain) {
    Bytes out(plain.begin(), plain.end());
    out.resize(plain.size() + kBlock - plain.size() % kBlock,
               static_cast<std::uint8_t>(kBlock - plain.size() % kBlock));
    return out;
}

inline std::optional<Bytes> pkcs7Unpad(Bytes data) {
    if (data.empty()) return std::nullopt;
    const std::uint8_t n = data.back();
    if (n == 0 || n > kBlock || n > data.size()) return std::nullopt;
    for (std::size_t i = data.size() - n; i < data.size(); ++i) {
        if (data[i] != n) return std::nullopt;
    }
    data.resize(data.size() - n);
    return data;
}

inline Bytes pbkdf2(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
    Bytes key(32);
    PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                           static_cast<int>(salt.size()), 1000, static_cast<int>(key.size()), key.data());
    return key;
}

inline std::string base64(std::span<const std::uint8_t> bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    return out;
}

/// Base64 of salt, vector and the CBC data of `plain`, with the salt and vector given.
inline std::string encrypt(std::span<const std::uint8_t> plain, std::string_view passPhrase,
                           std::span<const std::uint8_t> salt, std::span<const std::uint8_t> iv) {
    Bytes data = pkcs7Pad(plain);
    McryptRijndael256("cbc", pbkdf2(passPhrase, salt), iv).encrypt(data);
    Bytes message(salt.begin(), salt.end());
    message.insert(message.end(), iv.begin(), iv.end());
    message.insert(message.end(), data.begin(), data.end());
    return base64(message);
}

inline std::string encrypt(std::string_view plain, std::string_view passPhrase, std::span<const std::uint8_t> salt,
                           std::span<const std::uint8_t> iv) {
    return encrypt(std::span(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()), passPhrase, salt, iv);
}

/// The plain bytes of a cipher text, or nothing when it does not decipher.
inline std::optional<Bytes> decrypt(std::string_view cipherText, std::string_view passPhrase) {
    while (!cipherText.empty() && (cipherText.back() == '\n' || cipherText.back() == '\r')) cipherText.remove_suffix(1);
    if (cipherText.empty() || cipherText.size() % 4 != 0) return std::nullopt;
    Bytes message(cipherText.size() / 4 * 3);
    if (EVP_DecodeBlock(message.data(), reinterpret_cast<const unsigned char*>(cipherText.data()),
                        static_cast<int>(cipherText.size())) < 0) {
        return std::nullopt;
    }
    message.resize(message.size() - static_cast<std::size_t>(cipherText.end()[-1] == '=') -
                   static_cast<std::size_t>(cipherText.end()[-2] == '='));
    if (message.size() < 3 * kBlock || message.size() % kBlock != 0) return std::nullopt;

    const std::span<const std::uint8_t> all(message);
    Bytes data(all.begin() + 2 * kBlock, all.end());
    McryptRijndael256("cbc", pbkdf2(passPhrase, all.first(kBlock)), all.subspan(kBlock, kBlock)).decrypt(data);
    return pkcs7Unpad(std::move(data));
}

}  // namespace test::reference
