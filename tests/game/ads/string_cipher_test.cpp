/*
 * Checks the text cipher in both directions, the layout of what it produces and how it reports
 * failure. A cipher text is Base64 over 32 salt bytes, a 32-byte vector and then whole 32-byte
 * cipher blocks. Round trips alone would miss an error made the same way in both directions, so an
 * independent reference enciphers for one test and deciphers for another. The reference gets a
 * fixed salt and vector, which makes its cipher texts the same on each run.
 */
#include "game/ads/string_cipher.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include "support/case_names.h"
#include "support/mcrypt_reference.h"

namespace {

using EncryptStringSample::StringCipher;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kPass = "Test0Phrase1234x";
constexpr std::string_view kDocument =
    "<Root><IDs NativePopupCount=\"1\" Package1=\"http://127.0.0.1:8080/com.maker.game.png\" "
    "DN=\"Maker\" UR=\"http://127.0.0.1:8080/global.xml\" AUR=\"http://127.0.0.1:8080/account.xml\"/></Root>";

// Values rise by 7 and wrap at 256: from 3, index 36 gives 255 and index 37 gives 6.
Bytes fixedBytes(std::size_t n, std::uint8_t start) {
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(start + 7 * i);
    return out;
}

const Bytes kSalt = fixedBytes(32, 1);
const Bytes kIv = fixedBytes(32, 2);

std::string textOfLength(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += static_cast<char>('a' + i % 26);
    return out;
}

// The bytes under a cipher text, decoded by OpenSSL rather than by the code under test.
Bytes decodeBase64(const std::string& base64) {
    // EVP_DecodeBlock writes three bytes for each four characters and counts '=' padding as zero
    // bytes, so the surplus is cut off afterwards. A 128-byte message is 172 characters with one
    // '=': 129 bytes are written and 128 kept.
    Bytes out(base64.size() / 4 * 3);
    EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
    out.resize(out.size() - (base64.ends_with("==") ? 2 : base64.ends_with("=") ? 1 : 0));
    return out;
}

std::size_t decodedSize(const std::string& base64) { return decodeBase64(base64).size(); }

// The marker lets a failed decipher show up as a readable mismatch, and it cannot equal the
// lower-case letters of `textOfLength` or an empty text.
std::string asText(const std::optional<Bytes>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<did not decipher>");
}

TEST(StringCipher, RoundTripsTexts) {
    // The non-ASCII text covers UTF-8 sequences of two, three and four bytes. Its literal is split
    // before the "e" because a hex escape would otherwise take that letter as another digit.
    for (const std::string& text : {std::string(), std::string("a"), std::string(kDocument),
                                    std::string("Gr\xc3\xbc\xc3\x9f"
                                                "e \xe2\x80\x94 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x9a\x97"),
                                    std::string("line one\nline two\r\n"), textOfLength(32), textOfLength(10000)}) {
        EXPECT_EQ(StringCipher::Decrypt(StringCipher::Encrypt(text, kPass), kPass), text);
    }
}

// Salt and vector are drawn anew for each encryption and travel inside the message, so equal
// inputs give different texts while the pass phrase is still enough to read both.
TEST(StringCipher, TwoEncryptionsOfOneTextDifferAndBothDecipher) {
    const std::string first = StringCipher::Encrypt(kDocument, kPass);
    const std::string second = StringCipher::Encrypt(kDocument, kPass);
    EXPECT_NE(first, second);
    EXPECT_EQ(StringCipher::Decrypt(first, kPass), kDocument);
    EXPECT_EQ(StringCipher::Decrypt(second, kPass), kDocument);
}

TEST(StringCipher, CipherTextIsSaltVectorAndWholeBlocks) {
    const std::string empty = StringCipher::Encrypt("", kPass);
    EXPECT_EQ(decodedSize(empty), 96u);
    EXPECT_EQ(empty.size(), 128u);
    EXPECT_EQ(empty.find_first_of("\r\n"), std::string::npos);
    // Padding adds at least one byte, so a text that fills its blocks gains another: 31 bytes give
    // 64 + 32 = 96, while 32 bytes give 64 + 64 = 128.
    for (std::size_t n : {1, 31, 32, 33, 63, 64, 1000}) {
        EXPECT_EQ(decodedSize(StringCipher::Encrypt(textOfLength(n), kPass)), 64 + 32 * (n / 32 + 1)) << n;
    }
}

// The two directions against a cipher text made without any of our crypto code: OpenSSL's PBKDF2 and
// Base64 around libmcrypt's Rijndael-256.
class StringCipherAgainstReference : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StringCipherAgainstReference, DeciphersTheReferenceCipherText) {
    const std::string text = textOfLength(GetParam());
    EXPECT_EQ(StringCipher::Decrypt(test::reference::encrypt(text, kPass, kSalt, kIv), kPass), text);
}

TEST_P(StringCipherAgainstReference, ItsCipherTextDeciphersWithTheReference) {
    const std::string text = textOfLength(GetParam());
    EXPECT_EQ(asText(test::reference::decrypt(StringCipher::Encrypt(text, kPass), kPass)), text);
}

// The lengths sit on both sides of the 32-byte block edge, where a padding mistake would show,
// with an empty and a long text besides.
INSTANTIATE_TEST_SUITE_P(PlainLengths, StringCipherAgainstReference,
                         ::testing::Values(std::size_t{0}, 1, 31, 32, 33, 10000),
                         test::caseNames([](std::size_t n) { return std::to_string(n) + "Bytes"; }));

// Line breaks are accepted only around the Base64 here; a space inside it is one of the failure
// cases below.
TEST(StringCipher, AcceptsTheNewlineThatEndsAFile) {
    const std::string file = test::reference::encrypt(kDocument, kPass, kSalt, kIv) + "\n";
    EXPECT_EQ(StringCipher::Decrypt(file, kPass), kDocument);
    EXPECT_EQ(StringCipher::Decrypt("\r\n" + file + "\r\n", kPass), kDocument);
}

std::string base64Of(const Bytes& bytes) { return test::reference::base64(bytes); }

// The message ends with its last cipher block, so the flip hits the block that carries the padding
// while the Base64 and the length stay well formed.
std::string withLastByteFlipped(const std::string& cipherText) {
    Bytes message = decodeBase64(cipherText);
    message.back() ^= 0x01;
    return base64Of(message);
}

struct Failure {
    const char* name;
    std::string cipherText;
    std::string passPhrase;
};

// Each entry gets past the checks before the one it is aimed at. CutShort drops one group of four
// characters, so the Base64 stays whole but the last block does not; 64 + 31 bytes leave a partial
// block after salt and vector. NotUtf8 deciphers properly and fails only as text. The fixed salt
// and vector keep the wrong-key outcome the same on each run.
std::vector<Failure> failures() {
    const std::string good = test::reference::encrypt(kDocument, kPass, kSalt, kIv);
    const std::string latin1 = test::reference::encrypt("caf\xe9", kPass, kSalt, kIv);
    return {
        {"WrongPassPhrase", good, "Test0Phrase1234y"},
        {"EmptyPassPhrase", good, ""},
        {"NotBase64", "this is not base64!", std::string(kPass)},
        {"Base64WithAHoleInIt", good.substr(0, 40) + " " + good.substr(40), std::string(kPass)},
        {"Empty", "", std::string(kPass)},
        {"SaltAndVectorOnly", base64Of(fixedBytes(64, 3)), std::string(kPass)},
        {"ShorterThanSaltAndVector", base64Of(fixedBytes(40, 3)), std::string(kPass)},
        {"NotWholeBlocks", base64Of(fixedBytes(64 + 31, 3)), std::string(kPass)},
        {"CutShort", good.substr(0, good.size() - 4), std::string(kPass)},
        {"BadPadding", withLastByteFlipped(good), std::string(kPass)},
        {"NotUtf8", latin1, std::string(kPass)},
    };
}

class StringCipherFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(StringCipherFailure, GivesEmptyText) {
    EXPECT_EQ(StringCipher::Decrypt(GetParam().cipherText, GetParam().passPhrase), "");
    EXPECT_FALSE(StringCipher::tryDecrypt(GetParam().cipherText, GetParam().passPhrase));
}

INSTANTIATE_TEST_SUITE_P(Cases, StringCipherFailure, ::testing::ValuesIn(failures()), test::caseNames());

// Decrypt returns "" in both situations; only tryDecrypt separates them, with a present but empty
// string against no value.
TEST(StringCipher, TellsAnEmptyPlainTextFromAFailure) {
    EXPECT_EQ(StringCipher::tryDecrypt(StringCipher::Encrypt("", kPass), kPass), std::string());
}

// 0xE9 announces a three-byte sequence, but '!' cannot continue it. The lone byte becomes one
// U+FFFD (EF BF BD) and the '!' survives.
TEST(StringCipher, EnciphersIllFormedUtf8AsReplacementCharacters) {
    EXPECT_EQ(StringCipher::Decrypt(StringCipher::Encrypt("caf\xe9!", kPass), kPass), "caf\xef\xbf\xbd!");
}

TEST(StringCipher, PassPhraseIsTakenAsItsUtf8Bytes) {
    const std::string pass = "p\xc3\xa4ss";  // "päss"
    EXPECT_EQ(StringCipher::Decrypt(test::reference::encrypt(kDocument, pass, kSalt, kIv), pass), kDocument);
}

TEST(StringCipher, EntropyIsFreshEachCall) {
    EXPECT_NE(StringCipher::Generate256BitsOfRandomEntropy(), StringCipher::Generate256BitsOfRandomEntropy());
}

}  // namespace
