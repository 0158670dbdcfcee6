/*
 * Checks CBC with PKCS#7 padding over the 32-byte Rijndael block, using libmcrypt as the
 * independent judge. Text goes both ways: ours is compared with and deciphered by libmcrypt, and
 * libmcrypt's is deciphered by ours. The remaining tests cover the length rule and the refusal of
 * partial blocks and bad padding. They share a fixture whose key, IV and texts come from fixed
 * seeds, so each run sees the same bytes.
 */
#include "platform/crypto/cbc.h"

#include <gtest/gtest.h>

#include <random>

#include "support/case_names.h"
#include "support/hex.h"
#include "support/mcrypt_reference.h"

namespace plat {
namespace {

constexpr std::size_t kBlock = Rijndael256::kBlockSize;

class CbcTest : public ::testing::Test {
protected:
    CbcTest()
        : key_(bytes(32, 1)), iv_(bytes(kBlock, 2)), cipher_(std::span<const std::uint8_t, 32>(key_.data(), 32)) {}

    // The generator is made anew from the seed, so equal arguments give equal bytes; key, IV and
    // texts use different seeds to keep them unrelated.
    static Bytes bytes(std::size_t n, unsigned seed) {
        std::mt19937 random(seed);
        Bytes out(n);
        for (auto& b : out) b = static_cast<std::uint8_t>(random());
        return out;
    }
    InitVector iv() const { return InitVector(iv_.data(), kBlock); }

    // CBC data whose deciphered form is exactly `blocks` (no padding added), made with libmcrypt.
    Bytes encipherRaw(Bytes blocks) const {
        // encrypt works in place on the by-value parameter, so the caller's bytes stay as they
        // were.
        test::reference::McryptRijndael256("cbc", key_, iv_).encrypt(blocks);
        return blocks;
    }

    // cipher_ is built from key_'s bytes in the constructor, so key_ must stay declared before it.
    Bytes key_;
    Bytes iv_;
    Rijndael256 cipher_;
};

class CbcAgainstLibmcrypt : public CbcTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(CbcAgainstLibmcrypt, OurCipherTextIsLibmcryptsAndDeciphersThere) {
    const Bytes plain = bytes(GetParam(), 3);
    const Bytes ours = cbcEncryptPkcs7(cipher_, iv(), plain);

    EXPECT_EQ(ours, encipherRaw(test::reference::pkcs7Pad(plain)));
    Bytes theirs = ours;
    test::reference::McryptRijndael256("cbc", key_, iv_).decrypt(theirs);
    EXPECT_EQ(test::reference::pkcs7Unpad(theirs), plain);
}

TEST_P(CbcAgainstLibmcrypt, LibmcryptsCipherTextDeciphersHere) {
    const Bytes plain = bytes(GetParam(), 4);
    EXPECT_EQ(cbcDecryptPkcs7(cipher_, iv(), encipherRaw(test::reference::pkcs7Pad(plain))), plain);
}

// The lengths sit around the 32-byte block: 0 and 32 gain a whole block of padding, 31 gains one
// byte, and 33 spills into a second block.
INSTANTIATE_TEST_SUITE_P(PlainLengths, CbcAgainstLibmcrypt, ::testing::Values(std::size_t{0}, 1, 31, 32, 33, 10000),
                         test::caseNames([](std::size_t n) { return std::to_string(n) + "Bytes"; }));

TEST_F(CbcTest, PaddingAlwaysAddsUpToOneWholeBlock) {
    for (std::size_t n = 0; n <= 3 * kBlock; ++n) {
        // Integer division gives the whole blocks in the text, and padding always completes one
        // more: 31 bytes give 32 * (0 + 1) = 32, while 32 bytes give 32 * (1 + 1) = 64.
        EXPECT_EQ(cbcEncryptPkcs7(cipher_, iv(), bytes(n, 5)).size(), kBlock * (n / kBlock + 1)) << n << " bytes";
    }
}

TEST_F(CbcTest, RefusesDataThatIsNotWholeBlocks) {
    const Bytes whole = cbcEncryptPkcs7(cipher_, iv(), bytes(40, 6));
    // 40 bytes pad to 64, so the lengths tried are 0, 1, 31, 33 and 63. Empty input is refused
    // too, since even an empty text enciphers to one block.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, kBlock - 1, kBlock + 1, whole.size() - 1}) {
        EXPECT_FALSE(cbcDecryptPkcs7(cipher_, iv(), std::span(whole).first(n))) << n << " bytes";
    }
}

struct BadPadding {
    const char* name;
    std::uint8_t lastByte;
    std::size_t badIndex;  // a byte inside the padding that differs, or kBlock for none
};

class CbcBadPadding : public CbcTest, public ::testing::WithParamInterface<BadPadding> {};

TEST_P(CbcBadPadding, IsRefused) {
    Bytes block = bytes(kBlock, 7);
    block.back() = GetParam().lastByte;
    if (GetParam().badIndex < kBlock) block[GetParam().badIndex] = static_cast<std::uint8_t>(GetParam().lastByte + 1);
    // The block goes in without added padding, so its own last bytes are what the decoder reads as
    // padding; cbcEncryptPkcs7 would have appended a valid block after it.
    EXPECT_FALSE(cbcDecryptPkcs7(cipher_, iv(), encipherRaw(block)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CbcBadPadding,
                         ::testing::Values(BadPadding{"Zero", 0, kBlock},
                                           BadPadding{"LongerThanABlock", 33, kBlock},
                                           BadPadding{"FirstPadByteDiffers", 4, kBlock - 4},
                                           BadPadding{"MiddlePadByteDiffers", 16, kBlock - 9},
                                           BadPadding{"WholeBlockPadDiffers", 32, 0}),
                         test::caseNames());
// clang-format on

TEST_F(CbcTest, AWholeBlockOfPaddingLeavesNothing) {
    // Round brackets matter: they make 32 bytes of value 32, while braces would make a list of
    // just two.
    EXPECT_EQ(cbcDecryptPkcs7(cipher_, iv(), encipherRaw(Bytes(kBlock, kBlock))), Bytes{});
}

}  // namespace
}  // namespace plat
