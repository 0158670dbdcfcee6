#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/audio_mixer.h"
#include "app/desktop/audio_output.h"
#include "desktop_fixture.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_events.h"
#include "engine/media/sound_clips.h"
#include "game/scenes/sounds.h"
#include "support/case_names.h"
#include "support/temp_dir.h"
#include "support/unreadable_files.h"

namespace app {
namespace {

std::shared_ptr<const SoundData> constant(float value, std::size_t frames) {
    auto data = std::make_shared<SoundData>();
    data->samples.assign(frames * 2, value);
    return data;
}

std::vector<float> mixFrames(AudioMixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.mix(out.data(), frames);
    return out;
}

const int kMusic = 1, kCar = 2;  // owners
const void* owner(const int& o) { return &o; }

TEST(AudioMixerTest, VoicesAddUpAtTheirVolumesTimesTheirChannelAndTheMaster) {
    AudioMixer mixer;
    mixer.setVolumes({0.5f, 0.5f, 1});
    mixer.start(owner(kMusic), constant(0.4f, 8), 1, true, SoundChannel::Music, true);
    mixer.start(owner(kCar), constant(0.2f, 4), 0.5f, false, SoundChannel::Effects, false);
    const auto out = mixFrames(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.4f * 0.25f + 0.2f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(out[1], out[0]) << "stereo";
}

TEST(AudioMixerTest, OneShotsEndLoopsWrapAndAClipReplacesTheSourcesEarlierClip) {
    AudioMixer mixer;
    mixer.start(owner(kCar), constant(0.1f, 3), 1, false, SoundChannel::Effects, false);
    mixer.start(owner(kMusic), constant(0.2f, 2), 1, true, SoundChannel::Music, true);
    auto out = mixFrames(mixer, 4);
    EXPECT_FLOAT_EQ(out[2 * 2], 0.3f);
    EXPECT_FLOAT_EQ(out[2 * 3], 0.2f) << "the one-shot has ended, the loop goes round";
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.start(owner(kMusic), constant(0.05f, 2), 1, true, SoundChannel::Music, true);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.05f);
    mixer.updateClip(owner(kMusic), 1, false);
    mixFrames(mixer, 4);
    EXPECT_EQ(mixer.voiceCount(), 0u) << "no longer looping: ends after its pass";
}

TEST(AudioMixerTest, StopSilencesEveryVoiceOfItsOwnerAndLoudSumsAreClipped) {
    AudioMixer mixer;
    for (int i = 0; i < 3; ++i) mixer.start(owner(kCar), constant(0.6f, 100), 1, false, SoundChannel::Effects, false);
    mixer.start(owner(kMusic), constant(-0.9f, 100), 1, true, SoundChannel::Music, true);
    mixer.start(owner(kMusic), constant(-0.9f, 100), 1, false, SoundChannel::Effects, false);
    EXPECT_NEAR(mixFrames(mixer, 1)[0], 0, 1e-6f);
    mixer.stop(owner(kMusic));
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 1) << "1.8 is clipped";
    EXPECT_EQ(mixer.owners(), (std::vector<AudioMixer::Owner>{owner(kCar)}));
}

TEST(AudioMixerTest, SilencedMusicPlaysOnUnheardBesideTheEffectsAndIsHeardAgainWhereItHasGot) {
    AudioMixer mixer;
    auto rising = std::make_shared<SoundData>();
    for (int f = 0; f < 8; ++f) rising->samples.insert(rising->samples.end(), 2, 0.1f * static_cast<float>(f));
    mixer.start(owner(kMusic), rising, 1, true, SoundChannel::Music, true);
    mixer.start(owner(kCar), constant(0.05f, 100), 1, false, SoundChannel::Effects, false);
    mixer.setMusicSilenced(true);
    const auto silenced = mixFrames(mixer, 3);
    EXPECT_FLOAT_EQ(silenced[2 * 2], 0.05f) << "only the effects are heard";
    mixer.setMusicSilenced(false);
    EXPECT_FLOAT_EQ(mixFrames(mixer, 1)[0], 0.3f + 0.05f) << "the music has gone on meanwhile";
    EXPECT_EQ(mixer.voiceCount(), 2u);
}

// A runtime with its device (the packaged sounds) and media hub, and a scene with one audio source.
struct AudioOutputTest : test::SceneFixture {
    test::TempDir data;
    std::unique_ptr<eng::Runtime> game;
    eng::AudioSource* source = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        eng::RuntimeOptions options;
        eng::DeviceOptions device;
        device.dataDir = data.path();
        device.assetsDir = std::filesystem::path(__FILE__).parent_path() / "../../../assets";
        device.logToFile = false;
        options.device = std::move(device);
        game = std::make_unique<eng::Runtime>(std::move(options));
        game->services().emplace<eng::MediaEvents>();
        game->scenes().addScene(
            "Sound", [this](eng::Scene& s) { source = s.createObject("speaker")->addComponent<eng::AudioSource>(); });
        game->scenes().loadScene(0);
        game->step();
    }
    std::shared_ptr<const eng::AudioClip> clip(std::string_view name) {
        return eng::soundClip(game->device().paths().packaged(), name, game->log());
    }
};

TEST_F(AudioOutputTest, ThePlaysAndStopsOfTheGameBecomeVoicesOnTheDevice) {
    AudioOutput output(*game);
    ASSERT_TRUE(output.active()) << "the dummy driver is a device";
    source->clip = clip(game::sounds::kLevelMusic);
    source->loop = true;
    source->play();
    source->playOneShot(clip(game::sounds::kClick));
    EXPECT_EQ(output.voiceCount(), 2u);
    source->play();
    EXPECT_EQ(output.voiceCount(), 2u) << "play again replaces the clip, the one-shot goes on";
    source->stop();
    EXPECT_EQ(output.voiceCount(), 0u);
}

TEST_F(AudioOutputTest, ASourceThatGoesAwayOrStopsPlayingIsSilenced) {
    AudioOutput output(*game);
    source->clip = clip(game::sounds::kFootsteps);
    source->loop = true;
    source->play();
    output.update();
    EXPECT_EQ(output.voiceCount(), 1u);
    source->loop = false;  // ends once its pass is over, by the game's clock
    game->step(60);
    output.update();
    EXPECT_EQ(output.voiceCount(), 0u);
    source->loop = true;
    source->play();
    game->activeScene()->destroy(&source->object());
    game->step();
    output.update();
    EXPECT_EQ(output.voiceCount(), 0u);
}

TEST_F(AudioOutputTest, AClipThatCannotBeReadIsLoggedOnceAndStaysSilent) {
    AudioOutput output(*game);
    eng::LogCapture captured(game->log());
    auto missing = std::make_shared<eng::AudioClip>(eng::AudioClip{"ghost", 1, "sounds/ghost.wav"});
    source->playOneShot(missing);
    source->playOneShot(missing);
    EXPECT_EQ(output.voiceCount(), 0u);
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.texts()[0].starts_with("Desktop: cannot play the sound 'ghost' from ")) << captured.texts()[0];
}

TEST_F(AudioOutputTest, WithNoSoundDeviceTheGameRunsSilentAndSaysSoOnce) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::LogCapture captured(game->log());
    AudioOutput output(*game);
    EXPECT_FALSE(output.active());
    source->clip = clip(game::sounds::kHit);
    source->play();
    output.update();
    ASSERT_EQ(captured.lines().size(), 1u);
    EXPECT_TRUE(captured.texts()[0].find("the game runs silent") != std::string::npos) << captured.texts()[0];
}

struct PackagedSound {
    std::string_view name;
    float seconds;
};

class PackagedSounds : public AudioOutputTest, public ::testing::WithParamInterface<PackagedSound> {};

TEST_P(PackagedSounds, EachShipsWithItsLengthReadFromTheFile) {
    eng::LogCapture captured(game->log());
    const auto c = clip(GetParam().name);
    EXPECT_NEAR(c->length, GetParam().seconds, 0.01f);
    EXPECT_EQ(c->path, "sounds/" + std::string(GetParam().name) + ".wav");
    EXPECT_TRUE(captured.lines().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sounds, PackagedSounds,
                         ::testing::Values(PackagedSound{game::sounds::kClick, 0.05f},
                                           PackagedSound{game::sounds::kTransformation, 1.6f},
                                           PackagedSound{game::sounds::kRocket, 1.2f},
                                           PackagedSound{game::sounds::kExplosion, 1.8f},
                                           PackagedSound{game::sounds::kHit, 0.35f},
                                           PackagedSound{game::sounds::kFootsteps, 0.8f},
                                           PackagedSound{game::sounds::kLevelComplete, 1.71f},
                                           PackagedSound{game::sounds::kLevelFail, 1.9f},
                                           PackagedSound{game::sounds::kLevelMusic, 8.0f}),
                         test::caseNames());
// clang-format on

TEST(WavSecondsTest, OnlyPcmWavBytesHaveALength) {
    EXPECT_FALSE(eng::wavSeconds(""));
    EXPECT_FALSE(eng::wavSeconds("RIFF....WAVEjunk"));
    std::string wav = "RIFF" + std::string(4, '\0') + "WAVE";
    wav += std::string("fmt ") + std::string("\x10\0\0\0", 4) + std::string("\x01\0\x01\0", 4) +
           std::string("\x44\xAC\0\0", 4) + std::string("\x88\x58\x01\0", 4) + std::string("\x02\0\x10\0", 4);
    wav += std::string("data") + std::string("\x88\x58\x01\0", 4) + std::string(88200, '\0');
    EXPECT_NEAR(*eng::wavSeconds(wav), 1.0f, 1e-6f) << "44100 frames of 16-bit mono";
    EXPECT_NEAR(*eng::wavSeconds(wav.substr(0, wav.size() - 44100)), 0.5f, 1e-6f) << "a cut-off file plays what it has";
}

TEST(SoundClipTest, AFileThatCannotBeReadGivesASilentClipAndOneLineSayingWhy) {
    test::TempDir packaged;
    eng::Log log;
    eng::LogCapture captured(log);
    const std::filesystem::path file = packaged / "sounds/hum.wav";
    for (const test::UnreadableFile& c : test::unreadableFiles(eng::kMaxSoundClipBytes)) {
        SCOPED_TRACE(c.name);
        captured.clear();
        c.make(file);
        EXPECT_EQ(eng::soundClip(packaged.path(), "hum", log)->length, 0);
        EXPECT_EQ(captured.texts(), std::vector<std::string>{"Sound 'hum': " + file.string() + " cannot be read (" +
                                                             c.reason + "); it stays silent"});
    }
}

}  // namespace
}  // namespace app
