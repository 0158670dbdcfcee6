#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace plat {

/// Rijndael with a 256-bit block and a 256-bit key (14 rounds). This is not AES: AES fixes the block at
/// 128 bits, and the maker's enciphered files use the 32-byte block. Table-driven, one block at a time;
/// modes of operation live in cbc.h.
class Rijndael256 {
public:
    static constexpr std::size_t kBlockSize = 32;
    static constexpr std::size_t kKeySize = 32;
    using Block = std::span<std::uint8_t, kBlockSize>;
    using ConstBlock = std::span<const std::uint8_t, kBlockSize>;

    /// Expands the key into the encryption and decryption schedules; called once per key.
    explicit Rijndael256(std::span<const std::uint8_t, kKeySize> key);
    /// Wipes both schedules, which are as secret as the key itself.
    ~Rijndael256();
    Rijndael256(const Rijndael256&) = delete;
    Rijndael256& operator=(const Rijndael256&) = delete;

    /// Enciphers one 32-byte block; `in` and `out` may be the same bytes.
    void encryptBlock(ConstBlock in, Block out) const;
    /// Deciphers one 32-byte block; `in` and `out` may be the same bytes.
    void decryptBlock(ConstBlock in, Block out) const;

private:
    static constexpr int kRounds = 14;
    static constexpr int kColumns = 8;
    static constexpr std::size_t kScheduleWords = kColumns * (kRounds + 1);

    std::array<std::uint32_t, kScheduleWords> encryptKeys_{};
    // Round keys of the equivalent inverse cipher: reversed, with InvMixColumns applied to the inner
    // rounds, so decryption runs the same table-lookup round shape as encryption.
    std::array<std::uint32_t, kScheduleWords> decryptKeys_{};
};

}  // namespace plat
