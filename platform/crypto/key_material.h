#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace plat {

/// PBKDF2 (RFC 2898) with HMAC-SHA1: fills `key` from the pass phrase's bytes, the salt and the iteration
/// count. Called once per encipher or decipher; costs about `iterations` * 2 SHA-1 blocks per 20 bytes.
void pbkdf2HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt, int iterations,
                    std::span<std::uint8_t> key);

/// Fills `out` from the system's cryptographically strong generator. Throws std::runtime_error when the
/// generator cannot deliver, rather than hand out predictable salts.
void secureRandomBytes(std::span<std::uint8_t> out);

/// Overwrites secret bytes in a way the compiler may not drop as a dead store.
void wipe(std::span<std::uint8_t> secret);

}  // namespace plat
