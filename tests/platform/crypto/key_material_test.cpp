/*
 * Checks the key helpers: PBKDF2-HMAC-SHA1 against published vectors, the random source for output
 * that changes between calls, and wipe for zeroing a buffer in place.
 */
#include "platform/crypto/key_material.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/case_names.h"
#include "support/hex.h"

namespace plat {
namespace {

// One vector; the key is in lower-case hex, and its length also sets how many bytes are derived.
struct Pbkdf2Case {
    const char* name;
    const char* password;
    const char* salt;
    int iterations;
    const char* key;
};

// RFC 6070, the PBKDF2-HMAC-SHA1 test vectors.
constexpr Pbkdf2Case kRfc6070[] = {
    {"OneIteration", "password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
    {"TwoIterations", "password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
    {"ManyIterations", "password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
    {"LongPasswordSaltAndKey", "passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
     "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
};

class Pbkdf2Rfc6070 : public ::testing::TestWithParam<Pbkdf2Case> {};

TEST_P(Pbkdf2Rfc6070, DerivesThePublishedKey) {
    const std::string_view salt = GetParam().salt;
    // Two hex digits make a byte: 40 digits ask for 20 bytes, one SHA-1 output. The last vector's
    // 50 digits ask for 25, so the derivation has to join a second output block and cut it short.
    std::vector<std::uint8_t> key(std::string_view(GetParam().key).size() / 2);
    pbkdf2HmacSha1(GetParam().password, std::span(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size()),
                   GetParam().iterations, key);
    EXPECT_EQ(test::hexEncode(key), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Vectors, Pbkdf2Rfc6070, ::testing::ValuesIn(kRfc6070), test::caseNames());

TEST(SecureRandom, GivesDifferentBytesEachTime) {
    std::vector<std::uint8_t> a(32);
    std::vector<std::uint8_t> b(32);
    secureRandomBytes(a);
    secureRandomBytes(b);
    EXPECT_NE(a, b);
    // Both buffers start as zeros, so the comparison above would pass even if only b had been
    // filled; this shows that a was filled as well.
    EXPECT_FALSE(std::all_of(a.begin(), a.end(), [](std::uint8_t x) { return x == 0; }));
}

TEST(Wipe, ZeroesTheBytes) {
    std::vector<std::uint8_t> secret{1, 2, 3, 4};
    wipe(secret);
    EXPECT_EQ(secret, std::vector<std::uint8_t>(4, 0));
}

}  // namespace
}  // namespace plat
