/*
 * Plays short scripts through the headless driver against small scenes built in code, then reads
 * the JSON trace to see what the input did. The Menu handlers leave analytics, sound and log
 * records behind, so a test can tell which button events fired without looking inside the buttons.
 * PushListener does the same for push messages by logging their parts. The second fixture swaps
 * the menu for a joystick that moves a walker, and counts its callbacks while the script runs.
 * Scenes must be registered in SetUp, because run only starts what is already in the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver_fixture.h"
#include "engine/core/scene.h"
#include "engine/media/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "platform/analytics_service/analytics_service.h"
#include "platform/joystick/virtual_joystick.h"
#include "platform/messaging/messaging_service.h"

namespace app {
namespace {

// A small menu: Play reports an event and clicks; Pedal logs while held; the label counts presses.
struct Menu : eng::Component {
    // Must point at the Text before Play runs, since Play writes through it. The scene builder
    // sets it right after creating the label.
    eng::Text* label = nullptr;
    int presses = 0;
    void Play() {
        runtime().services().get<plat::AnalyticsService>().sendEvent("Menu_Play");
        // A clip made of a name and a length is enough here: the name is what the sound record
        // reports as its clip.
        auto click = std::make_shared<eng::AudioClip>();
        click->name = "click";
        click->length = 0.2f;
        // Looks on the Menu's own object, so the AudioSource has to sit on the same Canvas. That
        // is also why the sound record names Canvas and not the tapped button.
        getComponent<eng::AudioSource>()->playOneShot(click);
        // The count goes up before it is written, so the first press shows 1 and two taps leave
        // "pressed 2".
        label->setText("pressed " + std::to_string(++presses));
    }
    void pedalDown() { runtime().log().info("pedal down"); }
    void pedalUp() { runtime().log().info("pedal up"); }
};

// Logs every push message the messaging service hands over.
struct PushListener : eng::Component {
    // The callback captures this and logs through the component's runtime, so it relies on the
    // listener being alive when a message arrives.
    void start() override {
        listening = runtime().services().get<plat::MessagingService>().subscribeMessageReceived(
            [this](const plat::PushMessage& m) {
                std::string line = "push from " + m.sender + (m.opened ? " (tapped)" : "");
                // Pairs are appended in the order the container yields them, which lets a test on
                // the log line check the order as well as the content.
                for (const auto& [key, value] : m.data) line += " " + key + "=" + value;
                runtime().log().info(line);
            });
    }
    // Keeps the handle of the subscription made in start for as long as the component lives.
    eng::Connection listening;
};

// Gives its tests one scene, Menu, holding a button for each situation: working, inactive, locked,
// and pressed but not clicked.
class DriverInputTest : public test::DriverTest {
protected:
    void SetUp() override {
        scenes.emplace_back("Menu", [](eng::Scene& s) {
            eng::Object* canvas = s.createObject("Canvas");
            auto* menu = canvas->addComponent<Menu>();
            canvas->addComponent<eng::AudioSource>();
            eng::Object* label = s.createObject("Label", canvas);
            menu->label = label->addComponent<eng::Text>();
            // This inactive twin comes first in the scene and has no handler. If a lookup by name
            // ignored the active flag, it would land here and the tap would leave no analytics or
            // sound record.
            eng::Object* hiddenPlay = s.createObject("Play", canvas);
            hiddenPlay->setActive(false);
            hiddenPlay->addComponent<eng::Button>();
            s.createObject("Play", canvas)->addComponent<eng::Button>()->onClick.bind(menu, &Menu::Play);
            // No handler is bound, because the tests only need the refusal that interactable =
            // false causes.
            auto* locked = s.createObject("OnBtnLevel2", canvas)->addComponent<eng::Button>();
            locked->interactable = false;
            // Only down and up are bound, not onClick, so a plain click on Pedal leaves nothing in
            // the log.
            auto* pedal = s.createObject("Pedal", canvas)->addComponent<eng::Button>();
            pedal->onPointerDown.bind(menu, &Menu::pedalDown);
            pedal->onPointerUp.bind(menu, &Menu::pedalUp);
            // 0.25 has an exact binary form, so the dumped value can be compared for equality
            // after going from float to double.
            s.createObject("Bar", canvas)->addComponent<eng::Slider>()->setValue(0.25f);
            // Stands outside Canvas, so a dump of Canvas does not list it.
            s.createObject("Listener")->addComponent<PushListener>();
        });
    }

    // Returns the log texts in trace order, so comparing the whole vector also catches extra lines
    // and wrong order.
    std::vector<std::string> logTexts() const {
        std::vector<std::string> texts;
        for (auto& r : ofKind("log")) texts.push_back(r["text"]);
        return texts;
    }
};

TEST_F(DriverInputTest, TapClicksTheFirstActiveButtonOfThatNameAndItsEffectsAreTraced) {
    // Two taps in one run show that the button can be pressed again and that Menu keeps its count
    // between commands.
    ASSERT_EQ(run("tap Play\ntap Play\ndump Label\n"), HeadlessDriver::kOk);
    EXPECT_EQ(ofKind("analytics").size(), 2u);
    EXPECT_EQ(ofKind("analytics")[0]["name"], "Menu_Play");
    const auto sounds = ofKind("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["event"], "oneshot");
    EXPECT_EQ(sounds[0]["clip"], "click");
    EXPECT_EQ(sounds[0]["object"], "Canvas");
    EXPECT_EQ(ofKind("state")[0]["objects"][0]["text"], "pressed 2");
}

TEST_F(DriverInputTest, TapRefusesMissingSwitchedOffAndLockedButtons) {
    EXPECT_EQ(run("tap OnBtnLevel2\n"), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().back()["text"], "the button 'OnBtnLevel2' is not interactable");
    // Label exists and is active but carries only a Text, so the complaint differs from the one
    // for a missing object below.
    EXPECT_EQ(run("tap Label\n"), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().back()["text"], "'Label' has no button");
    EXPECT_EQ(run("tap Nothing\n"), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().back()["text"], "no active object named 'Nothing'");
}

TEST_F(DriverInputTest, HoldAndReleasePressAndLiftTheButton) {
    // The five frames in between must add nothing: a press is reported once when it begins, not
    // again for each frame it is held.
    ASSERT_EQ(run("hold Pedal\nframes 5\nrelease Pedal\n"), HeadlessDriver::kOk);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"pedal down", "pedal up"}));
}

TEST_F(DriverInputTest, ClickClicksAloneWhatAHoldAndAReleasePressed) {
    // The hold and release account for both log lines, and click Play for the single analytics
    // event. The last command, click Pedal, must leave no trace of its own.
    ASSERT_EQ(run("hold Pedal\nrelease Pedal\nclick Play\nclick Pedal\n"), HeadlessDriver::kOk);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"pedal down", "pedal up"}));  // no down or up of its own
    EXPECT_EQ(ofKind("analytics").size(), 1u);
    // A click gets past the pointer events but not past the interactable flag, and is refused with
    // the same words as a tap.
    EXPECT_EQ(run("click OnBtnLevel2\n"), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().back()["text"], "the button 'OnBtnLevel2' is not interactable");
}

TEST_F(DriverInputTest, DumpShowsWhatTheUiShows) {
    ASSERT_EQ(run("dump Canvas\n"), HeadlessDriver::kOk);
    const auto objects = ofKind("state")[0]["objects"];
    for (const auto& o : objects) {
        if (o["name"] == "OnBtnLevel2") {
            EXPECT_EQ(o["interactable"], false);
        } else if (o["name"] == "Bar") {
            EXPECT_EQ(o["slider"], 0.25);
        } else if (o["path"] == "Canvas") {
            // The enabled map is keyed by component type name without its namespace.
            EXPECT_EQ(o["enabled"], (nlohmann::json{{"Menu", true}, {"AudioSource", true}}));
        }
    }
    // Objects are listed in creation order under Canvas: Canvas is 0, Label is 1 and the inactive
    // Play is 2.
    EXPECT_EQ(objects[2]["name"], "Play");
    EXPECT_EQ(objects[2]["active"], false) << "inactive objects are listed too";
}

TEST_F(DriverInputTest, PushDeliversAMessageToTheGameWithItsDataInOrder) {
    // The url key is given before b on purpose: sorted keys would put b first, so the expected
    // line proves that the script's order survives.
    ASSERT_EQ(run("push tapped promo url=https://example.test/a b=2\nframes 2\n"), HeadlessDriver::kOk);
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"push from promo (tapped) url=https://example.test/a b=2"}));
}

}  // namespace
}  // namespace app

namespace app {
namespace {

class DriverStickTest : public test::DriverTest {
protected:
    // With a vertical speed of 6 and a walker left at its default position, the distance covered
    // follows directly from the number of frames held.
    void SetUp() override {
        scenes.emplace_back("Field", [](eng::Scene& s) {
            eng::Object* walker = s.createObject("walker");
            auto* stick = s.createObject("playerjoystick")->addComponent<plat::VirtualJoystick>();
            stick->controlled = walker;
            stick->verticalSpeed = 6;
        });
    }
};

TEST_F(DriverStickTest, StickHoldsTheJoystickEveryFrameUntilUnstick) {
    int moved = 0, ended = 0;
    std::string lastName;
    // The subscriptions belong to the joystick class and not to one joystick, so they can be made
    // before run has built the scene.
    eng::Connection movedId = plat::VirtualJoystick::subscribeMoved([&](const std::string& name, const eng::Vec2&) {
        ++moved;
        lastName = name;
    });
    eng::Connection endedId =
        plat::VirtualJoystick::subscribeMoveEnded([&](const std::string&, const eng::Vec2&) { ++ended; });
    const int code = run("stick playerjoystick 0 1\nframes 60\nunstick playerjoystick\nframes 10\ndump walker\n");
    // Both callbacks hold references to locals of this test. They are disconnected before the
    // first ASSERT, which would return from the function early and leave them dangling.
    movedId.disconnect();
    endedId.disconnect();

    ASSERT_EQ(code, HeadlessDriver::kOk);
    // One move is reported for each of the 60 frames between stick and unstick. The 10 frames
    // after it add no move, only the single end event.
    EXPECT_EQ(moved, 60);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(lastName, "playerjoystick");
    // Index 2 is z: pushing the stick along its second axis moves the walker forward, 60 frames /
    // 60 per second * 6 = 6 units.
    const auto z = ofKind("state").at(0)["objects"][0]["pos"][2].get<double>();
    EXPECT_NEAR(z, 6.0, 0.01) << "one second at full forward deflection and 6 units a second";

    EXPECT_EQ(run("stick nobody 1 0\n"), HeadlessDriver::kScriptError);
    EXPECT_EQ(records().back()["text"], "no active joystick named 'nobody'");
}

}  // namespace
}  // namespace app
