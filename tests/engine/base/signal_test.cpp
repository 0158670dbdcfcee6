#include "engine/base/signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

using ::testing::ElementsAre;

struct SignalTest : ::testing::Test {
    std::vector<std::string> heard;
    eng::Signal<int> signal;

    eng::Connection listen(std::string who) {
        return signal.connect([this, who](int v) { heard.push_back(who + std::to_string(v)); });
    }
};

TEST_F(SignalTest, ObserversHearInConnectionOrderForAsLongAsTheirConnectionLives) {
    eng::Connection a = listen("a");
    {
        const eng::Connection b = listen("b");
        signal.emit(1);
        EXPECT_TRUE(b.connected());
    }
    signal.emit(2);
    a.disconnect();
    EXPECT_FALSE(a.connected());
    signal.emit(3);
    EXPECT_THAT(heard, ElementsAre("a1", "b1", "a2"));
    EXPECT_TRUE(signal.empty());
}

TEST_F(SignalTest, MovingAConnectionHandsTheObserverOnAndAssigningOverOneDisconnectsIt) {
    eng::Connection a = listen("a");
    eng::Connection held = std::move(a);
    EXPECT_FALSE(a.connected());
    signal.emit(1);
    held = listen("b");  // "a" goes
    signal.emit(2);
    std::vector<eng::Connection> kept;
    kept.push_back(std::move(held));
    kept.push_back(listen("c"));  // the vector grows and moves its connections
    signal.emit(3);
    kept.clear();
    signal.emit(4);
    EXPECT_THAT(heard, ElementsAre("a1", "b2", "b3", "c3"));
}

TEST_F(SignalTest, AnObserverDisconnectedDuringACallIsNotCalledAfterItAndOnesAddedHearTheNextCall) {
    std::unique_ptr<eng::Connection> later;
    std::vector<eng::Connection> added;
    const eng::Connection first = signal.connect([&](int v) {
        heard.push_back("first" + std::to_string(v));
        later.reset();  // its owner going mid-call: it must not be called with a dangling capture
        if (added.empty()) added.push_back(listen("added"));
    });
    later = std::make_unique<eng::Connection>(listen("later"));
    signal.emit(1);
    signal.emit(2);
    EXPECT_THAT(heard, ElementsAre("first1", "first2", "added2"));
}

TEST_F(SignalTest, AnObserverMayDisconnectItselfAndDisconnectAllDropsEveryone) {
    eng::Connection self;
    self = signal.connect([&](int) {
        heard.push_back("once");
        self.disconnect();
    });
    const eng::Connection other = listen("other");
    signal.emit(1);
    signal.emit(2);
    EXPECT_THAT(heard, ElementsAre("once", "other1", "other2"));
    signal.disconnectAll();
    EXPECT_FALSE(other.connected());
    signal.emit(3);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(SignalLifetimeTest, AConnectionMayOutliveItsSignal) {
    eng::Connection connection;
    {
        eng::Signal<> signal;
        connection = signal.connect([] {});
        EXPECT_TRUE(connection.connected());
    }
    EXPECT_FALSE(connection.connected());
    connection.disconnect();  // nothing to do, and nothing touched
}

}  // namespace
}  // namespace eng
