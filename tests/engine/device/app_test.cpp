/*
 * Checks how an App arrives at its network reachability: from the machine's interfaces, unless an
 * override is set. The rule itself is tested on made-up interface lists, and the machine's real
 * list only where the result holds on different machines. The remaining tests cover the words
 * accepted in settings, the quit and screen sleep signals, and platform names turned to text and
 * back.
 */
#include "engine/device/app.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng {
namespace {

struct InterfacesCase {
    const char* name;
    std::vector<eng::NetworkInterface> interfaces;
    NetworkReachability expected;
};

TEST(Reachability, FollowsTheInterfacesThatAreUp) {
    // The three flags are up, loopback and has an address, in that order, as the cases below show.
    const eng::NetworkInterface lo{"lo", true, true, true};
    // An interface counts only if it is up, has an address and is not the loopback. Names such as
    // rmnet0 and wwan0 mean carrier data, while wlan0 counts as local network. With both kinds
    // present the local network wins, although rmnet0 stands first in the list.
    const std::vector<InterfacesCase> cases = {
        {"nothing", {}, NetworkReachability::NotReachable},
        {"loopback only", {lo}, NetworkReachability::NotReachable},
        {"wifi up", {lo, {"wlan0", true, false, true}}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {"cable down", {lo, {"eth0", false, false, true}}, NetworkReachability::NotReachable},
        {"up without address", {lo, {"eth0", true, false, false}}, NetworkReachability::NotReachable},
        {"cellular", {lo, {"rmnet_data0", true, false, true}}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"modem", {{"wwan0", true, false, true}}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {"cellular and wifi",
         {{"rmnet0", true, false, true}, {"wlan0", true, false, true}},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const InterfacesCase& c : cases) {
        EXPECT_EQ(eng::reachabilityOf(c.interfaces), c.expected) << c.name;
    }
}

TEST(Reachability, TheMachineListsItsLoopback) {
    const auto interfaces = eng::machineInterfaces();
    EXPECT_TRUE(
        std::any_of(interfaces.begin(), interfaces.end(), [](const eng::NetworkInterface& i) { return i.loopback; }));
}

TEST(Reachability, AnOverrideWinsOverTheMachine) {
    eng::App app(eng::Platform::Android, "org.vorn17.game");
    for (NetworkReachability r :
         {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrierDataNetwork,
          NetworkReachability::ReachableViaLocalAreaNetwork}) {
        app.setReachabilityOverride(r);
        EXPECT_EQ(app.internetReachability(), r);
    }
    // Clearing the override hands the answer back to the machine. The expected value is computed
    // on the spot because it differs from one machine to another.
    app.setReachabilityOverride(std::nullopt);
    EXPECT_EQ(app.internetReachability(), eng::reachabilityOf(eng::machineInterfaces()));
}

TEST(Reachability, SettingWordsParse) {
    EXPECT_EQ(eng::parseReachability("offline"), NetworkReachability::NotReachable);
    EXPECT_EQ(eng::parseReachability("carrier"), NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(eng::parseReachability("lan"), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(eng::parseReachability("ReachableViaLocalAreaNetwork"),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    // "auto" and an unknown word both give nullopt, so a caller that has to tell them apart must
    // check for "auto" itself. Matching is case sensitive, as the next line shows.
    EXPECT_EQ(eng::parseReachability("auto"), std::nullopt);
    EXPECT_EQ(eng::parseReachability("Offline"), std::nullopt);
}

TEST(App, QuitAndScreenSleepAreReported) {
    eng::App app(eng::Platform::Desktop, "");
    int quits = 0;
    std::vector<int> sleeps;
    // The handlers write to the locals above by reference; the connections are declared after
    // those locals and so are destroyed before them.
    const eng::Connection quitting = app.quitting().connect([&] { ++quits; });
    const eng::Connection sleepChanges = app.sleepTimeoutChanged().connect([&](int v) { sleeps.push_back(v); });
    EXPECT_FALSE(app.quitRequested());
    EXPECT_EQ(app.sleepTimeout(), eng::App::kSystemSetting);
    app.setSleepTimeout(eng::App::kNeverSleep);
    // Only records the request and signals it: the test goes on running, and ending the program is
    // left to whoever listens.
    app.quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(sleeps, std::vector<int>{eng::App::kNeverSleep});
    EXPECT_EQ(app.sleepTimeout(), eng::App::kNeverSleep);
}

TEST(App, PlatformNamesRoundTrip) {
    for (eng::Platform p : {eng::Platform::Android, eng::Platform::Desktop})
        EXPECT_EQ(eng::parsePlatform(eng::platformName(p)), p);
    EXPECT_EQ(eng::parsePlatform("ios"), std::nullopt);
}

}  // namespace
}  // namespace eng
