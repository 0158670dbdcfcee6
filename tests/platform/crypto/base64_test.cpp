#include "platform/crypto/base64.h"

#include <gtest/gtest.h>

#include <random>

#include "support/case_names.h"

namespace plat {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct Pair {
    const char* plain;
    const char* encoded;
};

// RFC 4648, section 10.
constexpr Pair kRfcVectors[] = {{"", ""},
                                {"f", "Zg=="},
                                {"fo", "Zm8="},
                                {"foo", "Zm9v"},
                                {"foob", "Zm9vYg=="},
                                {"fooba", "Zm9vYmE="},
                                {"foobar", "Zm9vYmFy"}};

class Base64Rfc : public ::testing::TestWithParam<Pair> {};

TEST_P(Base64Rfc, EncodesAndDecodes) {
    EXPECT_EQ(base64Encode(bytesOf(GetParam().plain)), GetParam().encoded);
    EXPECT_EQ(base64Decode(GetParam().encoded), bytesOf(GetParam().plain));
}

// Each vector is named by its plain text, as the RFC lists them.
INSTANTIATE_TEST_SUITE_P(Vectors, Base64Rfc, ::testing::ValuesIn(kRfcVectors),
                         test::caseNames([](const Pair& p) { return *p.plain ? p.plain : "Empty"; }));

TEST(Base64, IgnoresWhiteSpaceAroundTheText) {
    for (const char* text : {"Zm9vYg==\n", "Zm9vYg==\r\n", "  Zm9vYg==\t", "\nZm9vYg==\n\n"}) {
        EXPECT_EQ(base64Decode(text), bytesOf("foob")) << '"' << text << '"';
    }
    EXPECT_EQ(base64Decode(" \n"), Bytes{});
}

TEST(Base64, RefusesWhatIsNotStrictBase64) {
    for (const char* text : {
             "Zm9",         // not a multiple of four
             "Zm9vY",       // likewise, one digit over
             "Zm9v YmFy",   // space inside
             "Zm9v\nYmFy",  // line break inside
             "Zg=",         // short padding
             "Zg=a",        // digit after padding
             "Zg==Zg==",    // padding in the middle
             "Z===",        // too much padding
             "====",        // padding only
             "Zm9-",        // URL-safe alphabet
             "Zm9_",        // likewise
             "Zh==",        // unused bits set
             "Zm9=",        // likewise, with one "="
             "Zm\xc3\xa9",  // not ASCII
         }) {
        EXPECT_FALSE(base64Decode(text)) << '"' << text << '"';
    }
    EXPECT_FALSE(base64Decode(std::string_view("Zm\0v", 4)));
}

TEST(Base64, RoundTripsEveryLengthAndEveryByte) {
    std::mt19937 random(11);
    for (std::size_t n = 0; n < 200; ++n) {
        Bytes data(n);
        for (auto& b : data) b = static_cast<std::uint8_t>(random());
        const std::string text = base64Encode(data);
        EXPECT_EQ(text.size(), 4 * ((n + 2) / 3));
        EXPECT_EQ(base64Decode(text), data) << n << " bytes";
    }
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

// The codec hands OpenSSL a few megabytes at a time; a text longer than that must come out whole.
TEST(Base64, RoundTripsATextLongerThanOneChunk) {
    Bytes data(7 * 1024 * 1024 + 1);  // ends in a padded group
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 131 + (i >> 12));
    const std::string text = base64Encode(data);
    ASSERT_EQ(text.size(), 4 * ((data.size() + 2) / 3));
    EXPECT_EQ(text.back(), '=');
    EXPECT_EQ(base64Decode(text), data);
}

}  // namespace
}  // namespace plat
