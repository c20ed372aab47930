#include <gtest/gtest.h>

#include "eng/core/log.hpp"
#include "eng/platform/audio.hpp"
#include "platform_fixture.hpp"

using namespace eng;

namespace {

class AudioTest : public test::PlatformTest {
 protected:
  void SetUp() override {
    test::writeFile(tmp / "packs/sound/click.wav", test::toneWav(2.0f, 440));
    test::writeFile(tmp / "packs/sound/boom.wav", test::toneWav(2.0f, 220));
    test::writeFile(tmp / "packs/sound/bgm.wav", test::toneWav(2.0f, 330));
    test::writeFile(tmp / "packs/sound/broken.wav", "RIFF not really");
    store.setRoot(tmp / "packs");
    ASSERT_TRUE(store.mount("sound"));
  }
  test::TempDir tmp;
  PackStore store;
};

// ---- Null device ----

TEST_F(AudioTest, NullDeviceRecordsWhatWasAsked) {
  NullAudio audio(store);
  EXPECT_TRUE(audio.playMusic("sound", "bgm", true, 0.7f));
  EXPECT_TRUE(audio.playSound(7, "sound", "click", 1.f));
  audio.setSoundVolume(7, 0.5f);
  audio.setMusicVolume(1.5f);  // clamped
  audio.stopSound(7);
  EXPECT_EQ(audio.calls(), (std::vector<std::string>{"playMusic(sound/bgm)", "playSound(7)", "setSoundVolume(7,0.50)",
                                                     "setMusicVolume(1.00)", "stopSound(7)"}));
  EXPECT_EQ(audio.musicVolume(), 1.f);
  EXPECT_EQ(audio.soundVolume(7), 0.5f);
  EXPECT_TRUE(audio.called("playSound(7)"));
  EXPECT_FALSE(audio.called("playSound(8)"));
}

TEST_F(AudioTest, NullDeviceKeepsOneChannelPerSoundId) {
  NullAudio audio(store);
  audio.playSound(14, "sound", "click", 1.f);
  audio.playSound(12, "sound", "boom", 1.f);
  EXPECT_EQ(audio.soundChannels(), 2);
  EXPECT_TRUE(audio.soundPlaying(14) && audio.soundPlaying(12));
  audio.playSound(14, "sound", "boom", 1.f);  // replaces its own channel's clip
  EXPECT_EQ(audio.soundChannels(), 2);
  EXPECT_EQ(audio.currentSound(14), "sound/boom");
  audio.stopSound(14);
  EXPECT_FALSE(audio.soundPlaying(14));
  EXPECT_TRUE(audio.soundPlaying(12));
}

TEST_F(AudioTest, NullDeviceMissingClips) {
  NullAudio audio(store);
  ASSERT_TRUE(audio.playMusic("sound", "bgm", true, 1.f));
  EXPECT_FALSE(audio.playSound(3, "sound", "nothing", 1.f));
  EXPECT_EQ(audio.soundChannels(), 0);  // no channel for a clip that did not load
  EXPECT_FALSE(audio.playMusic("sound", "nothing", true, 1.f));
  EXPECT_FALSE(audio.musicPlaying());  // a failed switch stops the music
}

TEST_F(AudioTest, NullDevicePauseAndResume) {
  NullAudio audio(store);
  audio.playMusic("sound", "bgm", true, 1.f);
  audio.playSound(1, "sound", "click", 1.f);
  audio.pauseMusic();
  EXPECT_FALSE(audio.musicPlaying());
  EXPECT_TRUE(audio.soundPlaying(1));
  audio.resumeMusic();
  audio.pauseAll();
  EXPECT_FALSE(audio.musicPlaying() || audio.soundPlaying(1));
  audio.resumeAll();
  EXPECT_TRUE(audio.musicPlaying() && audio.soundPlaying(1));
  audio.stopMusic();
  audio.resumeMusic();  // restarts stopped music
  EXPECT_TRUE(audio.musicPlaying());
}

TEST_F(AudioTest, HeadlessOpensTheNullDevice) {
  auto audio = openAudio(true, store);
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->isNull());
}

// ---- SDL_mixer device ----

class MixerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    audio = openMixerAudio(store);
    if (!audio) GTEST_SKIP() << "no SDL audio device opens here (set SDL_AUDIODRIVER=dummy)";
  }
  std::unique_ptr<Audio> audio;
};

TEST_F(MixerTest, TwoIdsPlayTogetherAndAnIdReplacesItself) {
  ASSERT_TRUE(audio->playSound(14, "sound", "click", 1.f));
  ASSERT_TRUE(audio->playSound(12, "sound", "boom", 1.f));
  EXPECT_EQ(audio->soundChannels(), 2);
  EXPECT_TRUE(audio->soundPlaying(14));
  EXPECT_TRUE(audio->soundPlaying(12));
  ASSERT_TRUE(audio->playSound(14, "sound", "boom", 1.f));
  EXPECT_EQ(audio->soundChannels(), 2);
  EXPECT_TRUE(audio->soundPlaying(14));
  audio->stopSound(14);
  EXPECT_FALSE(audio->soundPlaying(14));
  EXPECT_TRUE(audio->soundPlaying(12));
}

TEST_F(MixerTest, MusicSwitchPauseAndFailure) {
  ASSERT_TRUE(audio->playMusic("sound", "bgm", true, 0.5f));
  EXPECT_TRUE(audio->musicPlaying());
  audio->pauseAll();
  EXPECT_FALSE(audio->musicPlaying());
  audio->resumeAll();
  EXPECT_TRUE(audio->musicPlaying());
  log::LogCapture log;
  EXPECT_FALSE(audio->playMusic("sound", "nothing", true, 1.f));
  EXPECT_FALSE(audio->musicPlaying());
  EXPECT_FALSE(audio->playSound(5, "sound", "broken", 1.f));
  EXPECT_FALSE(audio->soundPlaying(5));
}

}  // namespace
