#include "platform/crypto/rijndael256.h"

#include <openssl/crypto.h>

namespace plat {
namespace {

using Word = std::uint32_t;
using ByteTable = std::array<std::uint8_t, 256>;
using WordTable = std::array<Word, 256>;

constexpr std::uint8_t xtime(std::uint8_t x) {
    return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

constexpr std::uint8_t rotl8(std::uint8_t x, int n) { return static_cast<std::uint8_t>((x << n) | (x >> (8 - n))); }

constexpr Word rotl32(Word x, int n) { return (x << n) | (x >> (32 - n)); }

// Words hold a column with row 0 in the low byte, so a column loads straight from its four bytes.
constexpr Word bytesToWord(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    return Word{b0} | (Word{b1} << 8) | (Word{b2} << 16) | (Word{b3} << 24);
}

constexpr std::uint8_t byteOf(Word w, int row) { return static_cast<std::uint8_t>(w >> (8 * row)); }

// Every table is derived from the field GF(2^8) at compile time rather than typed in: a typo in a
// 256-entry literal would be invisible, a wrong formula fails every known-answer test.
struct Tables {
    ByteTable sbox{};
    ByteTable invSbox{};
    std::array<WordTable, 4> te{};  // SubBytes + MixColumns, one table per row of the input byte
    std::array<WordTable, 4> td{};  // InvSubBytes + InvMixColumns, likewise
};

constexpr Tables makeTables() {
    // Powers of the generator 3 give logarithms, and with them products and inverses.
    std::array<std::uint8_t, 255> power{};
    ByteTable log{};
    std::uint8_t p = 1;
    for (int i = 0; i < 255; ++i) {
        power[i] = p;
        log[p] = static_cast<std::uint8_t>(i);
        p = static_cast<std::uint8_t>(p ^ xtime(p));
    }
    auto mul = [&](std::uint8_t a, std::uint8_t b) -> std::uint8_t {
        if (a == 0 || b == 0) return 0;
        return power[(log[a] + log[b]) % 255];
    };

    Tables t;
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t inverse = x == 0 ? 0 : power[(255 - log[x]) % 255];
        const auto s = static_cast<std::uint8_t>(inverse ^ rotl8(inverse, 1) ^ rotl8(inverse, 2) ^ rotl8(inverse, 3) ^
                                                 rotl8(inverse, 4) ^ 0x63);
        t.sbox[x] = s;
        t.invSbox[s] = static_cast<std::uint8_t>(x);
    }
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = t.sbox[x];
        const std::uint8_t i = t.invSbox[x];
        // Column of the MixColumns matrices that multiplies row 0; rows 1 to 3 are rotations of it.
        const Word forward = bytesToWord(mul(s, 2), s, s, mul(s, 3));
        const Word inverse = bytesToWord(mul(i, 14), mul(i, 9), mul(i, 13), mul(i, 11));
        for (int row = 0; row < 4; ++row) {
            t.te[row][x] = row == 0 ? forward : rotl32(forward, 8 * row);
            t.td[row][x] = row == 0 ? inverse : rotl32(inverse, 8 * row);
        }
    }
    return t;
}

constexpr Tables kTables = makeTables();

Word load(const std::uint8_t* p) { return bytesToWord(p[0], p[1], p[2], p[3]); }

void store(Word w, std::uint8_t* p) {
    for (int row = 0; row < 4; ++row) p[row] = byteOf(w, row);
}

Word subWord(Word w) {
    const ByteTable& s = kTables.sbox;
    return bytesToWord(s[byteOf(w, 0)], s[byteOf(w, 1)], s[byteOf(w, 2)], s[byteOf(w, 3)]);
}

Word invMixColumn(Word w) {
    // The td tables start with InvSubBytes, so undo it first with the forward S-box.
    const auto& td = kTables.td;
    const ByteTable& s = kTables.sbox;
    return td[0][s[byteOf(w, 0)]] ^ td[1][s[byteOf(w, 1)]] ^ td[2][s[byteOf(w, 2)]] ^ td[3][s[byteOf(w, 3)]];
}

// One inner round for either direction. With 8 columns ShiftRows moves rows 1, 2 and 3 by 1, 3 and 4
// columns; `shift1..3` are those offsets to the left (encryption) or right (decryption), modulo 8.
template <int kShift1, int kShift2, int kShift3>
inline void round(const std::array<WordTable, 4>& t, const std::array<Word, 8>& s, const Word* rk,
                  std::array<Word, 8>& out) {
    for (int c = 0; c < 8; ++c) {
        out[c] = t[0][byteOf(s[c], 0)] ^ t[1][byteOf(s[(c + kShift1) & 7], 1)] ^ t[2][byteOf(s[(c + kShift2) & 7], 2)] ^
                 t[3][byteOf(s[(c + kShift3) & 7], 3)] ^ rk[c];
    }
}

template <int kShift1, int kShift2, int kShift3>
inline void lastRound(const ByteTable& box, const std::array<Word, 8>& s, const Word* rk, std::uint8_t* out) {
    for (int c = 0; c < 8; ++c) {
        const Word w = bytesToWord(box[byteOf(s[c], 0)], box[byteOf(s[(c + kShift1) & 7], 1)],
                                   box[byteOf(s[(c + kShift2) & 7], 2)], box[byteOf(s[(c + kShift3) & 7], 3)]);
        store(w ^ rk[c], out + 4 * c);
    }
}

template <int kShift1, int kShift2, int kShift3>
void cipherBlock(const std::array<WordTable, 4>& tables, const ByteTable& lastBox, const Word* rk, int rounds,
                 const std::uint8_t* in, std::uint8_t* out) {
    std::array<Word, 8> s;
    std::array<Word, 8> t;
    for (int c = 0; c < 8; ++c) s[c] = load(in + 4 * c) ^ rk[c];
    for (int r = 1; r < rounds; ++r) {
        round<kShift1, kShift2, kShift3>(tables, s, rk + 8 * r, t);
        s = t;
    }
    lastRound<kShift1, kShift2, kShift3>(lastBox, s, rk + 8 * rounds, out);
}

}  // namespace

Rijndael256::Rijndael256(std::span<const std::uint8_t, kKeySize> key) {
    constexpr std::size_t kKeyWords = kKeySize / 4;
    for (std::size_t i = 0; i < kKeyWords; ++i) encryptKeys_[i] = load(key.data() + 4 * i);
    std::uint8_t rcon = 1;
    for (std::size_t i = kKeyWords; i < kScheduleWords; ++i) {
        Word temp = encryptKeys_[i - 1];
        if (i % kKeyWords == 0) {
            // RotWord moves byte 1 to row 0, which in our byte order is a right rotation.
            temp = subWord(rotl32(temp, 24)) ^ rcon;
            rcon = xtime(rcon);
        } else if (i % kKeyWords == 4) {
            temp = subWord(temp);  // the extra step of keys longer than six words
        }
        encryptKeys_[i] = encryptKeys_[i - kKeyWords] ^ temp;
    }

    for (int r = 0; r <= kRounds; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Word w = encryptKeys_[kColumns * (kRounds - r) + c];
            const bool inner = r != 0 && r != kRounds;
            decryptKeys_[kColumns * r + c] = inner ? invMixColumn(w) : w;
        }
    }
}

Rijndael256::~Rijndael256() {
    OPENSSL_cleanse(encryptKeys_.data(), sizeof(encryptKeys_));
    OPENSSL_cleanse(decryptKeys_.data(), sizeof(decryptKeys_));
}

void Rijndael256::encryptBlock(ConstBlock in, Block out) const {
    cipherBlock<1, 3, 4>(kTables.te, kTables.sbox, encryptKeys_.data(), kRounds, in.data(), out.data());
}

void Rijndael256::decryptBlock(ConstBlock in, Block out) const {
    cipherBlock<7, 5, 4>(kTables.td, kTables.invSbox, decryptKeys_.data(), kRounds, in.data(), out.data());
}

}  // namespace plat
