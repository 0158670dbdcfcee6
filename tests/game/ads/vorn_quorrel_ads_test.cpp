/*
 * Checks the ad facade against a real service object whose calls are recorded. Each facade
 * operation is judged from two sides: the calls that reach the service and the log lines and
 * opened links that appear, in order. The fixture starts a live scene, tests add a facade to it,
 * usually run a frame and clear the records, and then act. Other tests cover the single registered
 * instance, which is static state shared across scenes, and what happens when the service fails.
 */
#include "game/ads/vorn_quorrel_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/device.h"
#include "engine/device/links.h"
#include "engine/device/log.h"
#include "platform/ads_mediation/ads_mediation.h"
#include "support/case_names.h"
#include "support/device_runtime.h"
#include "support/live_scene.h"
#include "support/temp_dir.h"

namespace {

using plat::AdCall;
using plat::AdCallRecord;

// A running scene on a runtime with the ad service; the facade's log lines and the links opened are
// captured in one timeline, so the order of a log line and a link shows.
class FacadeTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the timeline starts empty of anything that
    // setting up the service and the scene logged.
    FacadeTest() {
        linkObserver = runtime.device().links().opened().connect(
            [this](const std::string& url) { timeline.push_back("link " + url); });
        // The facade's own lines; the service adds warnings of its own for the placements this test's
        // empty packaged folder lacks.
        logObserver = runtime.log().addSink([this](const eng::LogLine& line) {
            // Errors pass this filter as well as plain lines, which the failure test relies on.
            if (line.level != eng::LogLevel::Warning) timeline.push_back(line.text);
        });
    }
    // The registered facade is static state. Left in place, it would still be there for the next
    // test, whose own facade would then count as a second one.
    void TearDown() override { eng::resetStatics(); }

    // A facade on a fresh object of the live scene: it wakes, and so initialises the service, at once.
    Vorn_QuorrelAds* addFacade(const std::string& name = "Vorn_QuorrelAds") {
        return scene.createObject(name)->addComponent<Vorn_QuorrelAds>();
    }
    // A facade past its first frame, with what its waking did forgotten.
    Vorn_QuorrelAds* startedFacade() {
        // The frame lets the facade finish starting, so that calls recorded after `forget` come
        // only from what the test does next.
        Vorn_QuorrelAds* facade = addFacade();
        runtime.step();
        forget();
        return facade;
    }
    void forget() {
        timeline.clear();
        captured.clear();
        calls.clear();
    }
    // Keeps only the kind of each call, for tests in which the index, object or consent does not
    // matter.
    std::vector<AdCall> callKinds() const {
        std::vector<AdCall> kinds;
        for (const AdCallRecord& record : calls) kinds.push_back(record.call);
        return kinds;
    }

    // Declaration order matters from here on, since members are built top to bottom and destroyed
    // in reverse. The folder has to exist before the runtime that is given its paths, and it goes
    // after that runtime.
    test::TempDir dir;
    eng::Runtime runtime{test::withDevice(dir / "data", dir / "assets")};
    plat::AdsMediation& ads = plat::AdsMediation::install(runtime);
    std::vector<AdCallRecord> calls;
    // The callback appends to `calls`, so the vector is declared before the connection and
    // outlives it.
    eng::Connection callObserver = ads.called().connect([this](const AdCallRecord& r) { calls.push_back(r); });
    std::vector<std::string> timeline;
    eng::Connection linkObserver;
    eng::Connection logObserver;
    eng::Scene& scene = test::liveEmptyScene(runtime);
    // Unlike the timeline, this keeps warnings and the level of each line, which is how the
    // failure test can tell an error from an ordinary line.
    eng::LogCapture captured{runtime.log()};
};

TEST_F(FacadeTest, WakingInitialisesTheServiceWithTheAuthoredConsentThenHidesTheBanner) {
    // Authored before the object goes live, as a scene file sets it.
    eng::Object* object = scene.createObject("Vorn_QuorrelAds");
    // Adding the component to an active object would wake it at once, before userConsent could be
    // set. On an inactive object the waking waits for setActive(true), and the service then
    // receives the authored value.
    object->setActive(false);
    object->addComponent<Vorn_QuorrelAds>()->userConsent = true;
    object->setActive(true);
    EXPECT_EQ(timeline, (std::vector<std::string>{"initialized Adweave", "HideBanner"}));
    // This has to stop the test on a mismatch, because the next line reads the first record.
    ASSERT_EQ(callKinds(), (std::vector<AdCall>{AdCall::Initialize, AdCall::HideBanner}));
    EXPECT_EQ(calls[0].consent, true);
}

// The second facade is expected to find the first one registered and give up its own object during
// the frame, without initialising the service: two facades leave one pair of calls, not two.
TEST_F(FacadeTest, ASecondFacadeRemovesItsOwnObjectAndEveryCallReachesTheFirst) {
    Vorn_QuorrelAds* first = addFacade("first");
    addFacade("second");
    runtime.step();
    EXPECT_EQ(scene.find("second"), nullptr);
    EXPECT_EQ(Vorn_QuorrelAds::Instance(scene), first);
    EXPECT_EQ(callKinds(), (std::vector<AdCall>{AdCall::Initialize, AdCall::HideBanner}))
        << "only the registered facade starts";
}

// The registration must not outlast its facade. After the destruction Instance has to give null
// instead of the old pointer, and a facade added later has to be able to take the place.
TEST_F(FacadeTest, InstanceFindsTheSceneFacadeOnceTheRegisteredOneIsGoneAndIsNullWithoutOne) {
    EXPECT_EQ(Vorn_QuorrelAds::Instance(scene), nullptr);
    Vorn_QuorrelAds* first = startedFacade();
    scene.destroy(&first->object());
    runtime.step();
    EXPECT_EQ(Vorn_QuorrelAds::Instance(scene), nullptr) << "a destroyed facade counts as absent";
    Vorn_QuorrelAds* next = addFacade("next");
    runtime.step();
    EXPECT_EQ(Vorn_QuorrelAds::Instance(scene), next) << "the next facade registers itself";
}

// Each show hides first, even with nothing up, so two shows make four calls. The timeline has only
// two lines because that inner hide does not log the "HideBanner" line a direct HideBanner call
// does.
TEST_F(FacadeTest, ASmartBannerReplacesTheOneUp) {
    Vorn_QuorrelAds* facade = startedFacade();
    facade->ShowSmartBanner(1);
    facade->ShowSmartBanner(2);
    EXPECT_EQ(calls,
              (std::vector<AdCallRecord>{
                  {AdCall::HideBanner}, {AdCall::ShowBanner, 1}, {AdCall::HideBanner}, {AdCall::ShowBanner, 2}}));
    EXPECT_EQ(timeline, (std::vector<std::string>{"ShowSmartBanner", "ShowSmartBanner"}));
}

// `call` takes the facade and a host object. Operations that lay an ad on an object pass the host
// on, and its name then appears in the record; the others ignore it.
struct Operation {
    std::string name;
    void (*call)(Vorn_QuorrelAds&, eng::Object*);
    std::vector<AdCallRecord> calls;
    std::string logLine;
};

class FacadeOperation : public FacadeTest, public ::testing::WithParamInterface<Operation> {};

// Both lists are compared in full, so an operation that logged twice or made a further service
// call would fail here too.
TEST_P(FacadeOperation, LogsItsLineAndMakesItsCall) {
    Vorn_QuorrelAds* facade = startedFacade();
    eng::Object* host = scene.createObject("AdHost");
    GetParam().call(*facade, host);
    EXPECT_EQ(calls, GetParam().calls);
    EXPECT_EQ(timeline, std::vector<std::string>{GetParam().logLine});
}

// The MoreApps icon operations make the same kinds of service call as the plain icon ones and
// differ only in the line they log, so the log line is what tells them apart.
INSTANTIATE_TEST_SUITE_P(
    EveryShowAndHide, FacadeOperation,
    ::testing::Values(Operation{"HideBanner",
                                [](Vorn_QuorrelAds& f, eng::Object*) { f.HideBanner(); },
                                {{AdCall::HideBanner}},
                                "HideBanner"},
                      Operation{"ShowInterstitial",
                                [](Vorn_QuorrelAds& f, eng::Object*) { f.ShowInterstitial(3); },
                                {{AdCall::ShowInterstitial, 3}},
                                "ShowInterstitial"},
                      Operation{"ShowNativeAd",
                                [](Vorn_QuorrelAds& f, eng::Object* o) { f.ShowNativeAd(o, 4); },
                                {{AdCall::ShowNativeAd, 4, "AdHost"}},
                                "ShowNativeAd"},
                      Operation{"HideNativeAd",
                                [](Vorn_QuorrelAds& f, eng::Object*) { f.HideNativeAd(4); },
                                {{AdCall::HideNativeAd, 4}},
                                "HideNativeAd"},
                      Operation{"ShowAdIcon",
                                [](Vorn_QuorrelAds& f, eng::Object* o) { f.ShowAdIcon(o, 5); },
                                {{AdCall::ShowIconAd, 5, "AdHost"}},
                                "ShowAdIcon"},
                      Operation{"HideAdIcon",
                                [](Vorn_QuorrelAds& f, eng::Object* o) { f.HideAdIcon(o, 5); },
                                {{AdCall::RemoveIconAd, 5, "AdHost"}},
                                "HideAdIcon"},
                      Operation{"MoreAppsShowAdIcon",
                                [](Vorn_QuorrelAds& f, eng::Object* o) { f.MoreAppsShowAdIcon(o, 6); },
                                {{AdCall::ShowIconAd, 6, "AdHost"}},
                                "MoreAppsShowAdIcon"},
                      Operation{"MoreAppsHideAdIcon",
                                [](Vorn_QuorrelAds& f, eng::Object* o) { f.MoreAppsHideAdIcon(o, 6); },
                                {{AdCall::RemoveIconAd, 6, "AdHost"}},
                                "MoreAppsHideAdIcon"},
                      Operation{"ShowRewardedVideo",
                                [](Vorn_QuorrelAds& f, eng::Object*) { f.ShowRewardedVideo(7); },
                                {{AdCall::ShowRewardedVideo, 7}},
                                "ShowRewardedVideo"},
                      // The load says what the show says.
                      Operation{"LoadRewardedVideo",
                                [](Vorn_QuorrelAds& f, eng::Object*) { f.LoadRewardedVideo(7); },
                                {{AdCall::LoadRewardedVideo, 7}},
                                "ShowRewardedVideo"}),
    test::caseNames());

// Links and log lines share the timeline, so the order inside each method is visible: MoreApps
// gives its line and then the link, RateUs the link and then its line.
TEST_F(FacadeTest, MoreAppsLogsBeforeOpeningItsLinkAndRateUsAfter) {
    Vorn_QuorrelAds* facade = startedFacade();
    facade->MoreApps();
    facade->RateUs();
    ASSERT_EQ(timeline.size(), 4u);
    EXPECT_EQ(timeline[0], "MoreApps");
    EXPECT_EQ(timeline[1], "link " + ads.moreAppsLink());
    EXPECT_EQ(timeline[2], "link " + ads.rateUsLink());
    EXPECT_EQ(timeline[3], "RateUs");
}

TEST_F(FacadeTest, AFailureOfTheServiceIsOneErrorLineWithItsMessageAndNothingElse) {
    Vorn_QuorrelAds* facade = startedFacade();
    // Makes this one kind of call fail with the given message; the other calls go on working.
    ads.setFailure("no fill today", AdCall::ShowInterstitial);
    facade->ShowInterstitial(2);
    // The two lines are the facade's own, logged before it calls the service, and the error that
    // replaces the exception. The caller of ShowInterstitial sees nothing thrown.
    ASSERT_EQ(captured.lines().size(), 2u) << "the failure ends the call before the service says more";
    EXPECT_EQ(captured.texts()[0], "ShowInterstitial");
    EXPECT_EQ(captured.lines()[1].level, eng::LogLevel::Error);
    EXPECT_EQ(captured.texts()[1], "no fill today");

    // A failing initialisation ends before its banner hide.
    ads.setFailure("service down", AdCall::Initialize);
    // Cleared again so that the lines of the failed interstitial do not count towards the
    // initialisation.
    forget();
    facade->initializeAds();
    // The failing call is still recorded, so its presence does not mean it succeeded; the missing
    // HideBanner shows that the rest of the method was skipped.
    EXPECT_EQ(callKinds(), std::vector<AdCall>{AdCall::Initialize});
    EXPECT_EQ(timeline, std::vector<std::string>{"service down"});
}

// Show and hide operations turn a service failure into a log line, but the queries let the
// exception through, so whoever calls them has to expect it.
TEST_F(FacadeTest, TheQueriesAreTheServiceAnswersUnguarded) {
    Vorn_QuorrelAds* facade = startedFacade();
    ads.setHideAds(true);
    EXPECT_TRUE(facade->IsHideAds());
    ads.setFailure("broken", AdCall::IsRewardedVideoAvailable);
    EXPECT_THROW(facade->IsRewardedVideoAvailable(0), std::runtime_error);
}

// The second visit is the telling one. The first visit's facade must have given up its
// registration along with its scene, or the new one would remove itself as a duplicate and the
// record would stay empty.
TEST_F(FacadeTest, EachSceneWhoseFacadeStartsInitialisesTheServiceAgain) {
    runtime.scenes().addScene(
        "With a facade", [](eng::Scene& s) { s.createObject("Vorn_QuorrelAds")->addComponent<Vorn_QuorrelAds>(); });
    for (int visit = 0; visit < 2; ++visit) {
        // Each visit is judged on its own calls, so the same two are expected both times.
        forget();
        runtime.scenes().loadScene("With a facade");
        runtime.step();
        EXPECT_EQ(callKinds(), (std::vector<AdCall>{AdCall::Initialize, AdCall::HideBanner})) << "visit " << visit;
    }
}

}  // namespace
