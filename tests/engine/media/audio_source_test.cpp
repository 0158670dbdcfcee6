#include <gtest/gtest.h>

#include <memory>

#include "engine/media/audio_source.h"
#include "media_fixture.h"

namespace eng {
namespace {

using Journal = std::vector<std::string>;

std::shared_ptr<const AudioClip> clip(const char* name, float length) {
    return std::make_shared<const AudioClip>(AudioClip{name, length, {}});
}

struct AudioSourceTest : test::MediaFixture {
    std::shared_ptr<const AudioClip> music = clip("level_music", 0.5f);
    std::shared_ptr<const AudioClip> click = clip("button", 0.25f);

    AudioSource* source(const char* object) { return scene().createObject(object)->addComponent<AudioSource>(); }
};

TEST_F(AudioSourceTest, PlaysOneShotsAndStopsAreReportedInOrderWithClipObjectAndVolume) {
    AudioSource* camera = source("Main Camera");
    camera->clip = music;
    camera->loop = true;
    camera->setVolume(0.8f);
    camera->play();
    camera->playOneShot(click, 0.5f);
    camera->stop();
    EXPECT_EQ(take(), (Journal{"play level_music @Main Camera", "oneshot button @Main Camera",
                               "stop level_music @Main Camera"}));
    ASSERT_EQ(audio.size(), 3u);
    EXPECT_TRUE(audio[0].loop);
    EXPECT_FLOAT_EQ(audio[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(audio[1].volume, 0.4f) << "source volume times the one-shot's scale";
    EXPECT_EQ(audio[1].clipAsset, click);
    EXPECT_EQ(audio[2].source, camera);
    EXPECT_FALSE(camera->isPlaying());
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLengthOnUnscaledTimeAndALoopPlaysUntilStopped) {
    AudioSource* once = source("once");
    once->clip = music;  // 0.5 s: 30 frames of 1/60 s
    AudioSource* looping = source("looping");
    looping->clip = music;
    looping->loop = true;
    once->play();
    looping->play();
    runtime.clock().setTimeScale(0);  // the pause panel: sounds go on
    runtime.step(29);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->playingClip(), music.get());
    runtime.step();
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->playingClip(), nullptr);
    runtime.step(100);
    EXPECT_TRUE(looping->isPlaying());
    looping->stop();
    EXPECT_FALSE(looping->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndEachOtherAndCountAsPlayingUntilTheLastEnds) {
    AudioSource* s = source("menu");
    s->playOneShot(click);  // ends after 15 frames
    runtime.step(10);
    s->playOneShot(click);  // ends 15 frames later, at frame 25
    runtime.step(10);
    EXPECT_TRUE(s->isPlaying());
    runtime.step(5);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(take(), (Journal{"oneshot button @menu", "oneshot button @menu"}));
}

TEST_F(AudioSourceTest, SwitchingOffOrDestroyingAPlayingSourceReportsAStopAndASilentOneReportsNothing) {
    AudioSource* footsteps = source("robot");
    footsteps->clip = music;
    footsteps->loop = true;
    footsteps->play();
    footsteps->setEnabled(false);
    AudioSource* silent = source("silent");
    silent->object().setActive(false);
    AudioSource* music2 = source("camera");
    music2->clip = music;
    music2->loop = true;
    music2->play();
    scene().destroy(&music2->object());
    runtime.step();
    EXPECT_EQ(take(), (Journal{"play level_music @robot", "stop level_music @robot", "play level_music @camera",
                               "stop level_music @camera"}));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceIsSwitchedOn) {
    runtime.scenes().addScene("Level", [this](Scene& s) {
        auto* level = s.createObject("Main Camera")->addComponent<AudioSource>();
        level->clip = music;
        level->playOnAwake = true;
    });
    runtime.scenes().loadScene("Level");
    runtime.step();
    AudioSource* level = scene().find("Main Camera")->getComponent<AudioSource>();
    level->object().setActive(false);
    level->object().setActive(true);
    EXPECT_EQ(take(), (Journal{"play level_music @Main Camera", "stop level_music @Main Camera",
                               "play level_music @Main Camera"}));
}

TEST_F(AudioSourceTest, ACopyOfAPlayingSourceHasItsSettingsButPlaysOnlyWhenToldTo) {
    AudioSource* rocket = source("rocket");
    rocket->clip = music;
    rocket->loop = true;
    rocket->setVolume(0.3f);
    rocket->play();
    take();
    Object* copy = scene().instantiate(rocket->object());
    auto* copied = copy->getComponent<AudioSource>();
    EXPECT_FALSE(copied->isPlaying());
    EXPECT_EQ(copied->clip, music);
    EXPECT_TRUE(copied->loop);
    EXPECT_FLOAT_EQ(copied->volume(), 0.3f);
    EXPECT_TRUE(take().empty());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipOrOnASourceThatIsOffIsRefusedWithALogLine) {
    AudioSource* empty = source("empty");
    empty->play();
    empty->playOneShot(nullptr);
    AudioSource* off = source("off");
    off->clip = music;
    off->setEnabled(false);
    off->play();
    off->playOneShot(click);
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(off->isPlaying());
    EXPECT_EQ(log.texts(), (std::vector<std::string>{
                               "AudioSource on 'empty': play() without a clip plays nothing",
                               "AudioSource on 'empty': playOneShot() without a clip plays nothing",
                               "AudioSource on 'off': play() on a source that is switched off plays nothing",
                               "AudioSource on 'off': playOneShot() on a source that is switched off plays nothing",
                           }));
}

TEST(MediaEventsTest, ARuntimeWithoutAHubPlaysSilently) {
    Runtime runtime;
    runtime.scenes().addScene("Test", [](Scene&) {});
    runtime.scenes().loadScene(0);
    runtime.step();
    auto* s = runtime.activeScene()->createObject("o")->addComponent<AudioSource>();
    s->clip = std::make_shared<const AudioClip>(AudioClip{"c", 1, {}});
    s->play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(MediaEvents::of(runtime), nullptr);
    MediaEvents& hub = runtime.services().emplace<MediaEvents>();
    EXPECT_EQ(MediaEvents::of(runtime), &hub);
}

}  // namespace
}  // namespace eng
