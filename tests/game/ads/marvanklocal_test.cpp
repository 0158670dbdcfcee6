/*
 * Follows Marvanklocal through its stages, together with the LoadAdIcon it starts. The packaged
 * local document gives the addresses of the account and global documents, which are fetched in
 * that order, and each one that can be read replaces the icon list of the one before. The stage is
 * kept in the static xmltype and moves from Local to AGlobal to Global. Other statics make the
 * sequence run once and stop it after its time, so the tests check late answers, failed answers
 * and a second scene against those flags.
 */
#include "game/ads/marvanklocal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/ads/load_ad_icon.h"
#include "game/ads/marvane_ads.h"
#include "promo_world.h"
#include "support/case_names.h"

namespace {

using QuorelAdSdk::MarvaneAds;
using QuorelAdSdk::Marvanklocal;
using QuorelAdSdk::XML;
using Strings = std::vector<std::string>;

// The placeholder page is recognised in clear text, so SetUp compares a row's answer with this
// string and serves it without enciphering it.
const char* const kSiteInfo = "<html><div class=\"site-info\">Coming soon</div></html>";
// More frames than the sequence's 10 s of game time take at 60 frames a second.
constexpr int kPastTheTimeOut = 700;

// The promotion client as a menu carries it.
void promoScene(eng::Scene& scene) {
    scene.createObject("Marvanklocal")->addComponent<Marvanklocal>();
    scene.createObject("LoadAdIcon")->addComponent<LoadAdIcon>();
}

// Wraps the attributes in the single IDs element that these documents carry.
std::string ids(const std::string& attributes) { return "<Root><IDs " + attributes + "/></Root>"; }

struct StageCase {
    const char* name;
    // The local document; "AUR" and "UR" lead to the test server's /account.xml and /global.xml.
    bool localHasIds = true;
    // Keeps the AUR attribute but leaves it empty: the local document still parses and the stage
    // reaches AGlobal, yet no account request is made.
    bool emptyAccountAddress = false;
    // The server's answers, enciphered unless they are the placeholder page; none gives 404.
    std::optional<std::string> account;
    std::optional<std::string> global;
    // An address with nothing served behind it does not show up here: account_missing expects an
    // empty list.
    Strings requested;
    XML stage;
    const char* preloadLine;  // the line that starts the pre-loader, or null when it never starts
    // Endings of the links, not whole links, because the local one starts with the test server's
    // address.
    Strings listed;
};

class Stages : public test::PromoWorld, public ::testing::WithParamInterface<StageCase> {
protected:
    // Documents are packaged and served here, before the test body calls begin(), so the first
    // frame already finds them.
    void SetUp() override {
        PromoWorld::SetUp();
        const StageCase& c = GetParam();
        const std::string aur = c.emptyAccountAddress ? "" : url("/account.xml");
        packageLocalDocument(c.localHasIds
                                 ? ids("NativePopupCount=\"1\" Package1=\"" + url("/i/local.one.png") +
                                       "\" DN=\"Maker\" UR=\"" + url("/global.xml") + "\" AUR=\"" + aur + "\"")
                                 : "<Root><Other/></Root>");
        // The placeholder goes out as it is and other answers go out enciphered. A row without an
        // answer serves nothing, which the client sees as a 404.
        if (c.account) serve("/account.xml", *c.account == kSiteInfo ? *c.account : enciphered(*c.account));
        if (c.global) serve("/global.xml", *c.global == kSiteInfo ? *c.global : enciphered(*c.global));
    }
};

TEST_P(Stages, RunOnceWithTheirGuardsAndEndWhereTheAnswersLeadThem) {
    const StageCase& c = GetParam();
    begin();
    load(promoScene);
    // Every row runs 700 frames, about 11.7 s of game time, even when its answers come early, so
    // that the two flags checked at the end have been cleared by the time-out.
    settle(kPastTheTimeOut);

    Strings documents;
    // Icon downloads of the pre-loader reach the same server, so only the document requests are
    // compared.
    for (const std::string& path : requested())
        if (path.ends_with(".xml")) documents.push_back(path);
    EXPECT_EQ(documents, c.requested);
    EXPECT_EQ(Marvanklocal::xmltype, c.stage);
    if (c.preloadLine) {
        EXPECT_EQ(linesWith(c.preloadLine), 1u);
    } else {
        EXPECT_EQ(linesWith("loadstart_upads"), 0u);
    }
    // The sizes are compared without stopping the test, so the loop below is bounded by both lists
    // and a short one cannot be read past its end.
    EXPECT_EQ(MarvaneAds::arlist.size(), c.listed.size());
    for (std::size_t i = 0; i < c.listed.size() && i < MarvaneAds::arlist.size(); ++i)
        EXPECT_TRUE(MarvaneAds::arlist[i].ends_with(c.listed[i])) << MarvaneAds::arlist[i];
    EXPECT_FALSE(Marvanklocal::onetimetimer) << "the driver stops for the run after its time";
    EXPECT_FALSE(Marvanklocal::onetimecall);
}

// Carries no DN, UR or AUR, which the account stage does without. The icon links point away from
// the test server, so they add nothing to its requests.
const std::string kAccount = ids("NativePopupCount=\"1\" Package1=\"http://127.0.0.1:1/i/account.one.png\"");
const std::string kGlobal =
    ids("NativePopupCount=\"2\" Package1=\"http://127.0.0.1:1/i/global.one.png\" "
        "Package2=\"http://127.0.0.1:1/i/global.two.png\" DN=\"Maker\" UR=\"u\" AUR=\"a\"");

// The rows differ in where an answer fails. In the account stage a failure leaves the stage at
// AGlobal, keeps the local list and starts no pre-load. In the global stage the pre-load still
// starts, with the account document's list. Only whole_sequence ends with the global list and the
// plain "Call loadAddsicon" line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stages,
    ::testing::Values(StageCase{"whole_sequence",
                                true,
                                false,
                                kAccount,
                                kGlobal,
                                {"/account.xml", "/global.xml"},
                                XML::Global,
                                "LoadAdIcon Call loadAddsicon ",
                                {"global.one.png", "global.two.png"}},
                      StageCase{
                          "no_ids_makes_no_request", false, false, kAccount, kGlobal, {}, XML::Local, nullptr, {}},
                      StageCase{"empty_account_address_waits_out_the_time",
                                true,
                                true,
                                kAccount,
                                kGlobal,
                                {},
                                XML::AGlobal,
                                nullptr,
                                {"local.one.png"}},
                      StageCase{"site_info_ends_the_account_stage",
                                true,
                                false,
                                kSiteInfo,
                                kGlobal,
                                {"/account.xml"},
                                XML::AGlobal,
                                nullptr,
                                {"local.one.png"}},
                      StageCase{"account_missing_ends_the_account_stage",
                                true,
                                false,
                                std::nullopt,
                                kGlobal,
                                {},
                                XML::AGlobal,
                                nullptr,
                                {"local.one.png"}},
                      StageCase{"site_info_in_the_global_stage_starts_the_preload",
                                true,
                                false,
                                kAccount,
                                kSiteInfo,
                                {"/account.xml", "/global.xml"},
                                XML::Global,
                                "LoadAdIcon MarvaneAds.isadIDS_loadcounter  loadstart_upads 1",
                                {"account.one.png"}},
                      StageCase{"global_missing_starts_the_preload",
                                true,
                                false,
                                kAccount,
                                std::nullopt,
                                {"/account.xml"},
                                XML::Global,
                                "LoadAdIcon MarvaneAds.isadIDS_loadcounter  loadstart_upads 1",
                                {"account.one.png"}}),
    test::caseNames());

// Both stages have good answers here and the local document promotes no games, so each test
// changes one condition and sees its effect alone.
class PromoClient : public test::PromoWorld {
protected:
    void SetUp() override {
        PromoWorld::SetUp();
        packageLocalDocument(ids("NativePopupCount=\"0\" DN=\"Maker\" UR=\"" + url("/global.xml") + "\" AUR=\"" +
                                 url("/account.xml") + "\""));
        serve("/account.xml", enciphered(kAccount));
        serve("/global.xml", enciphered(kGlobal));
    }
};

// Requests sent in time are answered after the time-out: the answer is still read, but nothing more is
// asked for and nothing is pre-loaded.
TEST_F(PromoClient, AnswersAfterTheTimeOutAreReadButLeadNowhere) {
    // Holds each answer back in real time, while the time-out is counted in game time.
    answerDelay = std::chrono::milliseconds(400);
    begin();
    load(promoScene);
    settle(2);  // the local document and the probe are in, the account request on its way
    // Makes sure the request went out in time; otherwise the test would only show that nothing is
    // asked for after the time-out.
    ASSERT_EQ(runtime->device().requests().pending(), 1u);
    // Plain steps, unlike settle(), do not wait for the network, so the game passes its time-out
    // while the answer is still held back.
    for (int i = 0; i < kPastTheTimeOut; ++i) runtime->step();
    ASSERT_FALSE(Marvanklocal::onetimetimer);
    settle(30);

    EXPECT_EQ(linesWith("Acount type complete"), 1u) << "the late account document is parsed";
    for (const std::string& path : requested()) EXPECT_NE(path, "/global.xml");
    EXPECT_EQ(linesWith("loadstart_upads"), 0u);
}

TEST_F(PromoClient, WritesTheCounterEveryFrameWhileTheGlobalRequestIsPending) {
    begin();
    load(promoScene);
    settle(4);  // the account document is in; the stage is Global
    ASSERT_EQ(Marvanklocal::xmltype, XML::Global);
    // The three trailing spaces matter: the line that starts the pre-loader has two after the same
    // words and must not be counted. Lines from earlier Global frames are subtracted, so five
    // steps must add exactly five.
    const std::size_t before = linesWith("MarvaneAds.isadIDS_loadcounter   ");
    for (int i = 0; i < 5; ++i) runtime->step();
    EXPECT_EQ(linesWith("MarvaneAds.isadIDS_loadcounter   ") - before, 5u);
}

TEST_F(PromoClient, ALaterSceneSkipsTheStagesButSetsTheTimeScaleAndLoadsItsTexts) {
    begin();
    load(promoScene);
    settle(kPastTheTimeOut);
    ASSERT_FALSE(Marvanklocal::onetimecall);

    // Set to 0 first, so that the 1.0 read below can only come from the new scene.
    runtime->clock().setTimeScale(0);
    runtime->scenes().loadScene("Promo");
    settle(3);
    EXPECT_EQ(runtime->clock().timeScale(), 1.0f);
    EXPECT_EQ(linesWith("]]]]]]]]]]]]]]]]]]]]]]]]]]LLLOOOCCCAALLLL"), 1u) << "the local document is read once a run";
}

TEST_F(PromoClient, AnAnswerLargerThanADocumentMayBeIsRefusedUnreadAndEndsTheAccountStage) {
    // Replaces the good account answer with 300 << 10, that is 307,200, bytes. The text is no
    // cipher text either, so the missing "does not decipher" line shows that the size is checked
    // first.
    serve("/account.xml", std::string(300 << 10, 'A'));
    begin();
    load(promoScene);
    settle(kPastTheTimeOut);
    EXPECT_EQ(linesWith("a document may have; not read"), 1u) << ::testing::PrintToString(log->texts());
    EXPECT_EQ(linesWith("does not decipher"), 0u) << "it is never deciphered";
    EXPECT_EQ(Marvanklocal::xmltype, XML::AGlobal);
    for (const std::string& path : requested()) EXPECT_NE(path, "/global.xml");
}

TEST_F(PromoClient, NoInternetAtConfigurationEndsTheAccountStageAtOnce) {
    begin();
    // Has to come after begin(), which sets up the runtime, and before load(), because the client
    // looks at the connection while it configures itself.
    runtime->device().app().setReachabilityOverride(eng::NetworkReachability::NotReachable);
    load(promoScene);
    settle(kPastTheTimeOut);
    EXPECT_EQ(linesWith("KWP SDK::Internet not Available. Dont Expect any ads."), 1u);
    EXPECT_TRUE(requested().empty());
    EXPECT_EQ(MarvaneAds::isadIDS_loadcounter, 1);
}

}  // namespace
