#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/static_state.h"
#include "engine/device/log.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_events.h"
#include "engine/ui/text.h"
#include "game/analytics/custom_analytics.h"
#include "game/level/game_dialogs_vorn17.h"
#include "game/level/global_scripts.h"
#include "game/level/time_controller.h"
#include "platform/analytics_service/analytics_service.h"
#include "support/device_runtime.h"
#include "support/temp_dir.h"

namespace test {

/// A gameplay scene cut down to its camera hub: the outcome dialogs with every panel, the in-play
/// interface, the level timer (switched on) and the music source, on a runtime with stored settings and
/// an analytics service. Build indices 0 to 2 are empty stand-ins for the menus, so the loads of Home
/// and Next can be seen; the gameplay scene is index 3. Stepped by hand, 1/60 s a frame.
class LevelHub : public ::testing::Test {
protected:
    static constexpr int kGameplayIndex = 3;

    void TearDown() override { eng::resetStatics(); }

    void load(int level, bool timerOn = true) {
        eng::resetStatics();
        GlobalScripts::CurrLevelIndex = level;
        runtime = std::make_unique<eng::Runtime>(test::withDevice(data.path()));
        sounds.clear();
        log = std::make_unique<eng::LogCapture>(runtime->log());
        analytics = &runtime->services().emplace<plat::AnalyticsService>(data / "analytics.jsonl", runtime->log());
        CustomAnalytics::use(*analytics, runtime->device());
        media = &runtime->services().emplace<eng::MediaEvents>();
        heard = media->audio.connect([this](const eng::AudioEvent& e) { sounds.push_back(e.clip); });
        for (const char* menu : {"Menu0", "Menu1", "Menu2"}) runtime->scenes().addScene(menu, [](eng::Scene&) {});
        runtime->scenes().addScene("Vorn_GamePlay", [this, timerOn](eng::Scene& s) { build(s, timerOn); });
        runtime->scenes().loadScene(kGameplayIndex);
        runtime->step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->step();
    }

    eng::Prefs& prefs() { return runtime->device().prefs(); }
    int stored(const char* key) { return prefs().getInt(key, 0); }
    bool shown(const eng::Ref<eng::Object>& part) const { return part->activeSelf(); }
    float timeScale() const { return runtime->clock().timeScale(); }
    const std::vector<std::string>& events() const { return analytics->events(); }
    long count(const std::string& clip) const { return std::count(sounds.begin(), sounds.end(), clip); }

    TempDir data;
    std::vector<std::string> sounds;  // before the runtime: its teardown still reports stops
    eng::Connection heard;
    std::unique_ptr<eng::Runtime> runtime;
    std::unique_ptr<eng::LogCapture> log;  // after the runtime: lets go of its log first
    plat::AnalyticsService* analytics = nullptr;
    eng::MediaEvents* media = nullptr;
    GameDialogs_Vorn17* dialogs = nullptr;
    TimeController* timer = nullptr;

    /// For fixtures that add to the scene: called after the hub is built, in the scene's builder.
    virtual void extend(eng::Scene&, eng::Object* /*hub*/) {}

private:
    void build(eng::Scene& s, bool timerOn) {
        eng::Object* hub = s.createObject("Main Camera");
        hub->setTag("MainCamera");
        dialogs = hub->addComponent<GameDialogs_Vorn17>();
        auto clip = [](const char* name) {
            return std::make_shared<const eng::AudioClip>(eng::AudioClip{name, 1, ""});
        };
        dialogs->lvlComplete = clip("level_complete");
        dialogs->lvlfail = clip("level_fail");
        dialogs->buttonSound = clip("click");
        auto* music = hub->addComponent<eng::AudioSource>();
        music->clip = clip("music");
        auto panel = [&](const char* name, bool active) {
            eng::Object* o = s.createObject(name);
            o->setActive(active);
            return o;
        };
        for (auto [field, name] : {std::pair{&dialogs->DirectionPanal, "DirectionPanal"},
                                   {&dialogs->DialogMission, "DialogMission"},
                                   {&dialogs->success, "success"},
                                   {&dialogs->DiagetHealth, "DiagetHealth"},
                                   {&dialogs->GetMoreNitros, "GetMoreNitros"},
                                   {&dialogs->failed, "failed"},
                                   {&dialogs->timesup, "timesup"},
                                   {&dialogs->gameover, "gameover"},
                                   {&dialogs->paused, "paused"},
                                   {&dialogs->zoomSprite, "zoomSprite"}})
            *field = panel(name, false);
        for (auto [field, name] : {std::pair{&dialogs->timebg, "timebg"},
                                   {&dialogs->GameControls, "GameControls"},
                                   {&dialogs->rcccanvas, "rcccanvas"},
                                   {&dialogs->btn_Paused, "btn_Paused"}})
            *field = panel(name, true);
        dialogs->finalTime = s.createObject("finalTime")->addComponent<eng::Text>();

        timer = hub->addComponent<TimeController>();
        timer->timeTM = s.createObject("timeTM")->addComponent<eng::Text>();
        timer->buttonPaused = dialogs->btn_Paused;
        timer->GameControls = dialogs->GameControls;
        timer->setEnabled(timerOn);
        extend(s, hub);
    }
};

}  // namespace test
