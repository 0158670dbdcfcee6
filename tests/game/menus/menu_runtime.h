#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_events.h"
#include "engine/ui/button.h"
#include "game/analytics/custom_analytics.h"
#include "platform/analytics_service/analytics_service.h"
#include "support/device_runtime.h"
#include "support/temp_dir.h"

namespace test {

/// A game's scene chain of stand-ins on a runtime with stored settings, an analytics service and heard
/// sounds: build index 0 the first-run scene, then the main menu, the mission-group selection, the two
/// level selections and "Vorn_GamePlay" (empty, so it loads at once). A test puts the screen under test
/// into the stand-in it opens, so loads by index and by name land where the game's would. Stepped by
/// hand, 1/60 s a frame.
class MenuRuntime : public ::testing::Test {
public:
    static constexpr int kFirstRun = 0, kMainMenu = 1, kGroups = 2, kGroupOne = 3, kGroupTwo = 4, kGamePlay = 5;
    static constexpr std::array<const char*, 6> kSceneNames{"FirstRun",      "MainMenu",      "MissionSelection",
                                                            "MissionOneLvl", "MissionTwoLvl", "Vorn_GamePlay"};

protected:
    MenuRuntime() {
        eng::resetStatics();
        runtime = std::make_unique<eng::Runtime>(test::withDevice(data.path()));
        log = std::make_unique<eng::LogCapture>(runtime->log());
        analytics = &runtime->services().emplace<plat::AnalyticsService>(data / "analytics.jsonl", runtime->log());
        CustomAnalytics::use(*analytics, runtime->device());
        heard = runtime->services().emplace<eng::MediaEvents>().audio.connect([this](const eng::AudioEvent& e) {
            if (e.kind == eng::AudioEventKind::PlayOneShot) clicks.push_back(e.clip);
        });
        for (std::size_t i = 0; i < kSceneNames.size(); ++i)
            runtime->scenes().addScene(kSceneNames[i], [this, i](eng::Scene& s) {
                if (contents[i]) contents[i](s);
            });
    }
    void TearDown() override { eng::resetStatics(); }

    /// Loads the stand-in at `index` with a canvas object "canvas" carrying an audio source and the
    /// screen, given the click sound; `wire` adds the rest of its scene. Runs the load's frame.
    template <class Screen>
    Screen* open(int index, const std::function<void(eng::Scene&, Screen&)>& wire = {}) {
        Screen* made = nullptr;
        contents[static_cast<std::size_t>(index)] = [&](eng::Scene& s) {
            eng::Object* canvas = s.createObject("canvas");
            canvas->addComponent<eng::AudioSource>();
            made = canvas->addComponent<Screen>();
            if constexpr (requires { made->buttonSound; }) made->buttonSound = click;
            if (wire) wire(s, *made);
        };
        runtime->scenes().loadScene(index);
        step();
        contents[static_cast<std::size_t>(index)] = nullptr;
        return made;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->step();
    }
    /// Steps until `seconds` of game time have passed.
    void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

    eng::Prefs& prefs() { return runtime->device().prefs(); }
    int activeIndex() const { return runtime->scenes().activeSceneIndex(); }
    const std::vector<std::string>& events() const { return analytics->events(); }
    long clickCount() const { return std::count(clicks.begin(), clicks.end(), "click"); }

    /// A locked button of a selection screen: pressable or not, its first child the lock.
    static eng::Object* lockedButton(eng::Scene& s, const std::string& name) {
        eng::Object* entry = s.createObject(name);
        entry->addComponent<eng::Button>()->interactable = false;
        s.createObject("lock", entry);
        return entry;
    }
    /// True when the button can be pressed and its lock is hidden; false when neither.
    static bool isOpen(const eng::Object* entry) {
        const bool pressable = entry->getComponent<eng::Button>()->interactable;
        EXPECT_EQ(pressable, !entry->firstChild()->activeSelf()) << entry->name() << ": half open";
        return pressable;
    }

    TempDir data;
    std::vector<std::string> clicks;  // before the runtime: its teardown still reports sounds
    eng::Connection heard;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<eng::LogCapture> log;  // after the runtime: lets go of its log first
    plat::AnalyticsService* analytics = nullptr;
    std::shared_ptr<const eng::AudioClip> click =
        std::make_shared<const eng::AudioClip>(eng::AudioClip{"click", 1, ""});

private:
    std::array<std::function<void(eng::Scene&)>, kSceneNames.size()> contents;
};

}  // namespace test
