#include "platform/crypto/key_material.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cassert>
#include <climits>
#include <stdexcept>

namespace plat {

void pbkdf2HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt, int iterations,
                    std::span<std::uint8_t> key) {
    assert(iterations > 0 && "PBKDF2 needs at least one iteration");
    assert(passPhrase.size() <= INT_MAX && salt.size() <= INT_MAX && key.size() <= INT_MAX &&
           "pass phrase, salt and key are short by nature; a huge one is a caller's bug");
    // With valid lengths and the built-in SHA-1 this cannot fail short of memory exhaustion.
    const int ok =
        PKCS5_PBKDF2_HMAC_SHA1(passPhrase.data(), static_cast<int>(passPhrase.size()), salt.data(),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(key.size()), key.data());
    if (ok != 1) throw std::runtime_error("PBKDF2 key derivation failed");
}

void secureRandomBytes(std::span<std::uint8_t> out) {
    assert(out.size() <= INT_MAX && "ask for random bytes in reasonable amounts");
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
        throw std::runtime_error("the secure random generator is not available");
    }
}

void wipe(std::span<std::uint8_t> secret) { OPENSSL_cleanse(secret.data(), secret.size()); }

}  // namespace plat
