#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/crypto/rijndael256.h"

namespace plat {

using Bytes = std::vector<std::uint8_t>;
using InitVector = std::span<const std::uint8_t, Rijndael256::kBlockSize>;

/// Enciphers `plain` in CBC mode, padded to whole blocks with PKCS#7: always at least one byte of padding,
/// so the result is 32 * (floor(n / 32) + 1) bytes for n plain bytes.
Bytes cbcEncryptPkcs7(const Rijndael256& cipher, InitVector iv, std::span<const std::uint8_t> plain);

/// Deciphers CBC data and strips its PKCS#7 padding. Empty when the data is not a positive whole number of
/// blocks or the padding does not check out, which is what a wrong key usually produces.
std::optional<Bytes> cbcDecryptPkcs7(const Rijndael256& cipher, InitVector iv,
                                     std::span<const std::uint8_t> enciphered);

}  // namespace plat
