/*
 * Checks how MarvaneAds turns a promotion document into the statics the rest of the promotion
 * client reads: the icon links, the package slots, the promoted-game count and the stage. Plain
 * text goes in through temp_parsingxml and server answers through init. A refused document must
 * leave the earlier values standing, so those tests first parse a good document, clear the log and
 * then send the bad one.
 */
#include "game/ads/marvane_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/marvanklocal.h"
#include "promo_world.h"
#include "support/case_names.h"

namespace {

using QuorelAdSdk::AdIDs;
using QuorelAdSdk::MarvaneAds;
using QuorelAdSdk::Marvanklocal;
using QuorelAdSdk::XML;
using Strings = std::vector<std::string>;

class PromoDocuments : public test::PromoWorld {};

// Closes the one IDs element and the root. Its leading space separates DN from the row's last
// attribute, and AUR must be there because a local document without it makes the parse throw.
const std::string kTail = " DN=\"Maker\" UR=\"http://127.0.0.1/g.xml\" AUR=\"http://127.0.0.1/a.xml\"/></Root>";

struct ListCase {
    const char* name;
    std::string ids;  // the attributes of the one "IDs" element, before the addresses
    Strings listed;
    // The declared number of slots, not of usable links: two_of_three_present declares 3 and lists
    // 2.
    int count;
    std::size_t refusals = 0;  // "left out" lines for links that may not name a cache file
};

class LocalDocumentLists : public test::PromoWorld, public ::testing::WithParamInterface<ListCase> {};

TEST_P(LocalDocumentLists, TheIconLinksOfPromotedGamesNotInstalledWhoseNamesMayBeCacheFiles) {
    begin();
    MarvaneAds::temp_parsingxml("<Root><IDs " + GetParam().ids + kTail);
    EXPECT_EQ(MarvaneAds::arlist, GetParam().listed);
    EXPECT_EQ(AdIDs::NativePopupCount, GetParam().count);
    // The slots are sized by the declared count and hold empty strings, so a count of 3 gives
    // three of them even when fewer links are listed.
    EXPECT_EQ(MarvaneAds::arrpackages, Strings(static_cast<std::size_t>(GetParam().count)));
    EXPECT_EQ(linesWith("left out"), GetParam().refusals);
    // A local document that parses moves the stage on from Local to AGlobal.
    EXPECT_EQ(Marvanklocal::xmltype, XML::AGlobal);
    EXPECT_EQ(AGameUtils::MORE_APPS_DN, "Maker");
    EXPECT_EQ(MarvaneAds::AUR, "http://127.0.0.1/a.xml");
}

// In the last row the names come out as "bad name", "." (from "..png"), a name with a newline (the
// parser turns &#10; into one) and 200 letters, which is over the 128 limit; each costs one "left
// out" line. An installed game, or a link lacking its slash or dot, is dropped without such a
// line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalDocumentLists,
    ::testing::Values(
        ListCase{"two_of_three_present",
                 "NativePopupCount=\"3\" Package1=\"http://h/i/com.a.one.png\" Package3=\"http://h/i/com.a.three.png\"",
                 {"http://h/i/com.a.one.png", "http://h/i/com.a.three.png"},
                 3},
        ListCase{"count_missing", "Package1=\"http://h/i/com.a.one.png\"", {}, 0},
        ListCase{"package_past_the_count",
                 "NativePopupCount=\"1\" Package1=\"http://h/i/a.png\" Package2=\"http://h/i/b.png\"",
                 {"http://h/i/a.png"},
                 1},
        ListCase{"installed_left_out",
                 "NativePopupCount=\"2\" Package1=\"http://h/i/org.maker.installed.png\" Package2=\"http://h/i/b.png\"",
                 {"http://h/i/b.png"},
                 2},
        ListCase{"link_without_slash_or_dot",
                 "NativePopupCount=\"3\" Package1=\"nodotlink/x\" Package2=\"com.a.b\" Package3=\"http://h/c.png\"",
                 {"http://h/c.png"},
                 3},
        ListCase{"names_that_may_not_be_files",
                 "NativePopupCount=\"4\" Package1=\"http://h/i/bad name.png\" Package2=\"http://h/i/..png\" "
                 "Package3=\"http://h/i/ctl&#10;fake.png\" Package4=\"http://h/i/" +
                     std::string(200, 'a') + ".png\"",
                 {},
                 4,
                 4}),
    test::caseNames());

// Only the list is bound to the platform: the kept link survives untouched, while the slots still
// follow the new count of 2.
TEST_F(PromoDocuments, OffAndroidTheListStaysAsItWasAndTheSlotsAreStillAllocated) {
    begin(eng::Platform::Desktop);
    MarvaneAds::arlist = {"http://h/i/kept.png"};
    MarvaneAds::temp_parsingxml("<Root><IDs NativePopupCount=\"2\" Package1=\"http://h/i/a.png\"" + kTail);
    EXPECT_EQ(MarvaneAds::arlist, Strings{"http://h/i/kept.png"});
    EXPECT_EQ(MarvaneAds::arrpackages.size(), 2u);
    EXPECT_EQ(linesWith("Else Android AdIcon"), 1u);
}

struct RefusedCase {
    const char* name;
    std::string document;
    std::string line;
};

class RefusedDocuments : public test::PromoWorld, public ::testing::WithParamInterface<RefusedCase> {};

// Whatever the server sends, the game keeps the document it had, writes one line and the stage moves on
// exactly as if the old document had come again.
TEST_P(RefusedDocuments, KeepThePreviousDocumentWithOneLine) {
    begin();
    MarvaneAds::temp_parsingxml("<Root><IDs NativePopupCount=\"1\" Package1=\"http://h/i/a.png\"" + kTail);
    // Drops the lines of the good document, so the counts below belong to the refused one.
    log->clear();
    MarvaneAds::temp_parsingxml(GetParam().document);
    EXPECT_EQ(linesWith(GetParam().line), 1u) << ::testing::PrintToString(log->texts());
    // Counted apart from the specific line, so a second complaint in other words would fail the
    // test as well.
    EXPECT_EQ(linesWith("not read"), 1u);
    EXPECT_EQ(MarvaneAds::arlist, Strings{"http://h/i/a.png"});
    EXPECT_EQ(AdIDs::NativePopupCount, 1);
}

// Builds n empty elements of 6 characters each, so a million of them make a document of about 6
// MB.
std::string manyIds(std::size_t n) {
    std::string text = "<Root>";
    for (std::size_t i = 0; i < n; ++i) text += "<IDs/>";
    return text + "</Root>";
}

// The huge count still fits a 32-bit int, so that row tests the limit on promoted games and not a
// failed number conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDocuments,
    ::testing::Values(RefusedCase{"not_well_formed", "<Root><IDs NativePopupCount=\"1\"", "not well-formed XML"},
                      RefusedCase{"not_xml", "site is down", "not well-formed XML"},
                      RefusedCase{"a_million_ids", manyIds(1'000'000), "more than 16 \"IDs\" elements"},
                      RefusedCase{"a_huge_count", "<Root><IDs NativePopupCount=\"2000000000\"/></Root>",
                                  "counts 2000000000 promoted games"}),
    test::caseNames());

// AUR is absent here. The stage still reads Local after the throw, so it must not be advanced
// before the addresses have been read.
TEST_F(PromoDocuments, ADocumentMissingItsAddressesStopsTheParseWithoutAdvancingTheStage) {
    begin();
    EXPECT_THROW(MarvaneAds::temp_parsingxml("<Root><IDs NativePopupCount=\"0\" DN=\"x\" UR=\"u\"/></Root>"),
                 std::exception);
    EXPECT_EQ(Marvanklocal::xmltype, XML::Local);
}

TEST_F(PromoDocuments, AServerAnswerThatDoesNotDecipherIsOneLineAndTheOldDocumentStands) {
    begin();
    MarvaneAds::temp_parsingxml("<Root><IDs NativePopupCount=\"1\" Package1=\"http://h/i/a.png\"" + kTail);
    log->clear();
    // The good document left the stage at AGlobal, so this text is taken as the account answer and
    // moves the stage to Global even though nothing in it could be used.
    MarvaneAds::init(std::string("this is no cipher text"));
    EXPECT_EQ(linesWith("does not decipher"), 1u);
    EXPECT_EQ(linesWith("not read"), 1u) << "the empty text is not complained of again";
    EXPECT_EQ(MarvaneAds::arlist, Strings{"http://h/i/a.png"});
    EXPECT_EQ(Marvanklocal::xmltype, XML::Global) << "the account stage still advances";
}

struct NameCase {
    const char* name;
    std::string link;
    // Empty when no name can be cut from the link, which needs both a slash and a dot.
    std::optional<std::string> sdkName;
};

class ProductNames : public test::PromoWorld, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProductNames, AreTheLastSegmentWithoutItsExtension) {
    begin();
    EXPECT_EQ(MarvaneAds::GetProductName(GetParam().link), GetParam().sdkName);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProductNames,
                         ::testing::Values(NameCase{"icon_link", "http://h/icons/com.a.b.png", "com.a.b"},
                                           NameCase{"no_slash", "com.a.b.png", std::nullopt},
                                           NameCase{"no_dot", "http://localhost/icon", std::nullopt}),
                         test::caseNames());

}  // namespace
