#include "platform/crypto/cbc.h"

#include <algorithm>

namespace plat {
namespace {

constexpr std::size_t kBlock = Rijndael256::kBlockSize;

void xorInto(std::uint8_t* target, const std::uint8_t* mask) {
    for (std::size_t i = 0; i < kBlock; ++i) target[i] ^= mask[i];
}

}  // namespace

Bytes cbcEncryptPkcs7(const Rijndael256& cipher, InitVector iv, std::span<const std::uint8_t> plain) {
    const std::size_t padding = kBlock - plain.size() % kBlock;
    Bytes out(plain.size() + padding);
    std::copy(plain.begin(), plain.end(), out.begin());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(plain.size()), out.end(), static_cast<std::uint8_t>(padding));

    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset < out.size(); offset += kBlock) {
        std::uint8_t* block = out.data() + offset;
        xorInto(block, previous);
        cipher.encryptBlock(std::span<const std::uint8_t, kBlock>(block, kBlock),
                            std::span<std::uint8_t, kBlock>(block, kBlock));
        previous = block;
    }
    return out;
}

std::optional<Bytes> cbcDecryptPkcs7(const Rijndael256& cipher, InitVector iv,
                                     std::span<const std::uint8_t> enciphered) {
    if (enciphered.empty() || enciphered.size() % kBlock != 0) return std::nullopt;

    Bytes out(enciphered.size());
    const std::uint8_t* previous = iv.data();
    for (std::size_t offset = 0; offset < out.size(); offset += kBlock) {
        const std::uint8_t* in = enciphered.data() + offset;
        std::uint8_t* block = out.data() + offset;
        cipher.decryptBlock(std::span<const std::uint8_t, kBlock>(in, kBlock),
                            std::span<std::uint8_t, kBlock>(block, kBlock));
        xorInto(block, previous);
        previous = in;
    }

    // Check every padding byte, not only the last: a wrong key then passes about once in 256 tries
    // (a final byte of 1) instead of once in eight.
    const std::uint8_t padding = out.back();
    if (padding == 0 || padding > kBlock) return std::nullopt;
    const auto padStart = out.end() - padding;
    if (!std::all_of(padStart, out.end(), [padding](std::uint8_t b) { return b == padding; })) {
        return std::nullopt;
    }
    out.erase(padStart, out.end());
    return out;
}

}  // namespace plat
