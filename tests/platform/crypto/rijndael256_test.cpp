/*
 * Checks the bare block cipher with a 32-byte block and a 32-byte key, without chaining or
 * padding. Published answers come first, and they are put to both our cipher and libmcrypt; with
 * libmcrypt shown to agree on them, it then serves as the reference for random keys and blocks.
 * The last test runs the cipher with one buffer as both input and output.
 */
#include "platform/crypto/rijndael256.h"

#include <gtest/gtest.h>

#include <random>

#include "support/case_names.h"
#include "support/hex.h"
#include "support/mcrypt_reference.h"

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kBlock = Rijndael256::kBlockSize;

enum class Direction { Encrypt, Decrypt };

// Ciphers a single block with a cipher keyed just for this call. The spans are made from bare
// pointers with a fixed length of 32, so key and in must each hold at least 32 bytes; nothing here
// checks that.
Bytes cipherOne(Direction direction, const Bytes& key, const Bytes& in) {
    const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
    Bytes out(kBlock);
    const std::span<const std::uint8_t, kBlock> from(in.data(), kBlock);
    const std::span<std::uint8_t, kBlock> to(out.data(), kBlock);
    if (direction == Direction::Encrypt) {
        cipher.encryptBlock(from, to);
    } else {
        cipher.decryptBlock(from, to);
    }
    return out;
}

// A key, a block and its enciphered form, each as 64 hex digits for 32 bytes. Bits are counted
// from the top of the first byte: KeyBit0 begins with 80 and KeyBit3 with 10.
struct KnownAnswer {
    const char* name;
    const char* key;
    const char* plain;
    const char* enciphered;
};

// Published answers for a 256-bit block and key: the Rijndael designers' example key and block (as
// collected in Brian Gladman's vector set), then the NESSIE sets 1 (one key bit) and 2 (one text bit).
constexpr KnownAnswer kKnownAnswers[] = {
    {"DesignersExample", "2b7e151628aed2a6abf7158809cf4f3c762e7160f38b4da56a784d9045190cfe",
     "3243f6a8885a308d313198a2e03707344a4093822299f31d0082efa98ec4e6c8",
     "a49406115dfb30a40418aafa4869b7c6a886ff31602a7dd19c889dc64f7e4e7a"},
    {"KeyBit0", "8000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "e62abce069837b65309be4eda2c0e149fe56c07b7082d3287f592c4a4927a277"},
    {"KeyBit1", "4000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "1f00b4dd622c0b2951f25970b0ed47a65f513112daca242b5292ca314917bf94"},
    {"KeyBit2", "2000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "2aa9f4be159f9f8777561281c1cc4fcd7435e6e855e222426c309838abd5ffee"},
    {"KeyBit3", "1000000000000000000000000000000000000000000000000000000000000000",
     "0000000000000000000000000000000000000000000000000000000000000000",
     "b4adf28c3a85c337aa3150e3032b941aa49f12f911221dd91a62919cad447cfb"},
    {"PlainBit0", "0000000000000000000000000000000000000000000000000000000000000000",
     "8000000000000000000000000000000000000000000000000000000000000000",
     "159a08e46e616e6e9978502010daff922eb362e77dcaaf02eaeb7354eb8b8dba"},
    {"PlainBit1", "0000000000000000000000000000000000000000000000000000000000000000",
     "4000000000000000000000000000000000000000000000000000000000000000",
     "2756ddecd7558b198962f092d7ba3eef45d9e287380aab8e852658092aa9dfa1"},
    {"PlainBit2", "0000000000000000000000000000000000000000000000000000000000000000",
     "2000000000000000000000000000000000000000000000000000000000000000",
     "87b829fb7b0c16c408151d323fcb8b56ebc0573747d46c2b47bfd533ed3273c9"},
    {"PlainBit3", "0000000000000000000000000000000000000000000000000000000000000000",
     "1000000000000000000000000000000000000000000000000000000000000000",
     "db462eec713d4cc89607dca35c4fe6e8d618c8bdacd3dd1c0a1b14e6ca8c23c6"},
};

class Rijndael256KnownAnswer : public ::testing::TestWithParam<KnownAnswer> {};

TEST_P(Rijndael256KnownAnswer, EnciphersAndDeciphersThePublishedBlock) {
    const Bytes key = test::hexDecode(GetParam().key);
    const Bytes plain = test::hexDecode(GetParam().plain);
    const Bytes enciphered = test::hexDecode(GetParam().enciphered);
    // Results are compared as hex so that a mismatch prints readable text. The vectors must
    // therefore stay in the same letter case that hexEncode produces.
    EXPECT_EQ(test::hexEncode(cipherOne(Direction::Encrypt, key, plain)), GetParam().enciphered);
    EXPECT_EQ(test::hexEncode(cipherOne(Direction::Decrypt, key, enciphered)), GetParam().plain);
}

// libmcrypt must agree on the same vectors, or comparing against it below would prove nothing.
TEST_P(Rijndael256KnownAnswer, LibmcryptGivesThePublishedBlockToo) {
    // In ECB mode a single block passes through the cipher with no IV and no chaining, so
    // libmcrypt's result is directly comparable with encryptBlock. The buffer is enciphered in
    // place.
    const Bytes key = test::hexDecode(GetParam().key);
    Bytes block = test::hexDecode(GetParam().plain);
    test::reference::McryptRijndael256("ecb", key).encrypt(block);
    EXPECT_EQ(test::hexEncode(block), GetParam().enciphered);
}

INSTANTIATE_TEST_SUITE_P(Published, Rijndael256KnownAnswer, ::testing::ValuesIn(kKnownAnswers), test::caseNames());

// The seed is fixed, so a failing trial number points to the same key and block on the next run.
TEST(Rijndael256, AgreesWithLibmcryptOnRandomKeysAndBlocks) {
    std::mt19937 random(17);
    // The generator is captured by reference, so each call carries on the sequence and every trial
    // gets a new key and block.
    auto randomBytes = [&random](std::size_t n) {
        Bytes out(n);
        for (auto& b : out) b = static_cast<std::uint8_t>(random());
        return out;
    };
    for (int trial = 0; trial < 200; ++trial) {
        const Bytes key = randomBytes(32);
        const Bytes plain = randomBytes(kBlock);
        Bytes expected = plain;
        test::reference::McryptRijndael256("ecb", key).encrypt(expected);
        // libmcrypt's output is both the expected result here and the input to the decryption
        // below, so each direction is judged separately and not merely as a round trip. ASSERT
        // stops at the first trial that disagrees.
        ASSERT_EQ(cipherOne(Direction::Encrypt, key, plain), expected) << "trial " << trial;
        ASSERT_EQ(cipherOne(Direction::Decrypt, key, expected), plain) << "trial " << trial;
    }
}

// Input and output are the same memory, so a cipher that wrote output bytes before it had finished
// reading the input would fail here even though the tests with separate buffers pass.
TEST(Rijndael256, WorksInPlace) {
    const KnownAnswer& v = kKnownAnswers[0];
    const Bytes key = test::hexDecode(v.key);
    const Rijndael256 cipher(std::span<const std::uint8_t, 32>(key.data(), 32));
    Bytes block = test::hexDecode(v.plain);
    const std::span<std::uint8_t, kBlock> view(block.data(), kBlock);
    cipher.encryptBlock(view, view);
    EXPECT_EQ(test::hexEncode(block), v.enciphered);
    // Starts from the enciphered bytes the previous call left in the block, so the buffer must
    // return to the plain text.
    cipher.decryptBlock(view, view);
    EXPECT_EQ(test::hexEncode(block), v.plain);
}

}  // namespace
}  // namespace plat
