// The string cipher beside a reference path made of OpenSSL's PBKDF2 and Base64 and libmcrypt's
// Rijndael-256, in one run so both see the same machine; and the bare block cipher beside libmcrypt's.

#include <benchmark/benchmark.h>

#include "game/ads/string_cipher.h"
#include "platform/crypto/rijndael256.h"
#include "platform/crypto/utf8.h"
#include "support/mcrypt_reference.h"

namespace {

using EncryptStringSample::StringCipher;

constexpr std::string_view kPass = "Bench0Phrase1234";

// A promotion document of about `bytes` bytes: the shape the game deciphers.
std::string document(std::size_t bytes) {
    std::string xml = "<Root>";
    // Each element takes 90 characters plus the digits of `i`, so the margin of 120 leaves room
    // for one more and the closing tag. For 1024 bytes, ten elements bring the text to 917 and the
    // tag to 924.
    for (int i = 1; xml.size() + 120 < bytes; ++i) {
        xml += "<IDs NativePopupCount=\"1\" Package1=\"http://127.0.0.1:8080/com.maker.game" + std::to_string(i) +
               ".png\" DN=\"Maker\"/>";
    }
    xml += "</Root>";
    // Pads with spaces to the exact size, 100 of them in the 1024-byte case, so the byte counts
    // reported below hold.
    xml.resize(bytes, ' ');
    return xml;
}

void BM_Decrypt(benchmark::State& state) {
    const std::string text = document(static_cast<std::size_t>(state.range(0)));
    // Encrypted once, before the loop, so that only deciphering is timed.
    const std::string cipherText = StringCipher::Encrypt(text, kPass);
    for (auto _ : state) {
        std::string plain = StringCipher::Decrypt(cipherText, kPass);
        benchmark::DoNotOptimize(plain);
    }
    // Counts plain text bytes, not the longer cipher text; the reference does the same, so the two
    // rates compare directly.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The same work with the reference parts: decode, derive, decipher, unpad, check UTF-8, make the text.
void BM_ReferenceDecrypt(benchmark::State& state) {
    const std::string text = document(static_cast<std::size_t>(state.range(0)));
    const std::string cipherText = StringCipher::Encrypt(text, kPass);
    for (auto _ : state) {
        const auto bytes = test::reference::decrypt(cipherText, kPass);
        std::string plain(bytes->begin(), bytes->end());
        // Text that is not valid UTF-8 becomes empty; the check is timed as part of the work.
        if (!plat::isValidUtf8(plain)) plain.clear();
        benchmark::DoNotOptimize(plain);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 1 KiB and 64 KiB: deriving the key costs the same at either size, so it weighs most on the small
// document, and the large one shows more of the cost per byte.
BENCHMARK(BM_Decrypt)->Arg(1 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceDecrypt)->Arg(1 << 10)->Arg(64 << 10)->Unit(benchmark::kMicrosecond);

// 65,536 bytes make 2048 whole blocks of 32 bytes, so the block loop ends exactly at the buffer's
// end.
constexpr std::size_t kBufferBytes = 64 << 10;
const std::vector<std::uint8_t> kKey(32, 0x5a);

template <bool kEncrypt>
void BM_Rijndael256Blocks(benchmark::State& state) {
    // Built before the loop, which keeps the key setup out of the timing.
    const plat::Rijndael256 cipher(std::span<const std::uint8_t, 32>(kKey.data(), 32));
    std::vector<std::uint8_t> buffer(kBufferBytes, 0x11);
    constexpr std::size_t kBlock = plat::Rijndael256::kBlockSize;
    for (auto _ : state) {
        for (std::size_t at = 0; at < buffer.size(); at += kBlock) {
            const std::span<std::uint8_t, kBlock> block(buffer.data() + at, kBlock);
            if constexpr (kEncrypt) {
                // Input and output are the same block, so each pass works on what the last one
                // left. Decryption can start from the plain fill as well, since a block cipher
                // accepts any block.
                cipher.encryptBlock(block, block);
            } else {
                cipher.decryptBlock(block, block);
            }
        }
        // Makes the compiler treat the buffer as read, so the writes cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

template <bool kEncrypt>
void BM_LibmcryptBlocks(benchmark::State& state) {
    // ECB ciphers each block on its own with no chaining, which matches the bare block loop above.
    test::reference::McryptRijndael256 cipher("ecb", kKey);
    std::vector<std::uint8_t> buffer(kBufferBytes, 0x11);
    for (auto _ : state) {
        if constexpr (kEncrypt) {
            cipher.encrypt(buffer);
        } else {
            cipher.decrypt(buffer);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

// Explicit names replace the template arguments in the report, and each cipher is registered next
// to its reference.
BENCHMARK(BM_Rijndael256Blocks<true>)->Name("BM_Rijndael256EncryptBlocks");
BENCHMARK(BM_LibmcryptBlocks<true>)->Name("BM_LibmcryptEncryptBlocks");
BENCHMARK(BM_Rijndael256Blocks<false>)->Name("BM_Rijndael256DecryptBlocks");
BENCHMARK(BM_LibmcryptBlocks<false>)->Name("BM_LibmcryptDecryptBlocks");

}  // namespace
