#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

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

// ---- The game's music through the mixer ----

// Everything the mixer sends to the device, from the moment a capture starts. SDL's disk
// driver with no delay writes to /dev/null as fast as the mixer fills its buffers, so a
// whole loop passes in well under a second and no real time is involved in the result.
class MixCapture {
 public:
  explicit MixCapture(size_t samples) : wanted_(samples) { samples_.reserve(samples); }
  // Installs the capture and runs `start` with every open device's callback held, so the
  // capture begins with the buffer `start` is first heard in, however long `start` takes
  // on a loaded machine (the mixer's device is not SDL_LockAudio's legacy device 1; open
  // devices are the ids that are not stopped).
  template <class F>
  void begin(F&& start) {
    std::vector<SDL_AudioDeviceID> open;
    for (SDL_AudioDeviceID id = 1; id <= 16; ++id)
      if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) open.push_back(id);
    for (SDL_AudioDeviceID id : open) SDL_LockAudioDevice(id);
    Mix_SetPostMix(&MixCapture::post, this);
    start();
    for (SDL_AudioDeviceID id : open) SDL_UnlockAudioDevice(id);
  }
  // The captured samples once `wanted` have arrived (empty if the device stalls).
  std::vector<int16_t> wait() {
    std::unique_lock lock(mutex_);
    const bool full = done_.wait_for(lock, std::chrono::minutes(2), [&] { return samples_.size() >= wanted_; });
    lock.unlock();
    SDL_LockAudio();
    Mix_SetPostMix(nullptr, nullptr);
    SDL_UnlockAudio();
    return full ? samples_ : std::vector<int16_t>{};
  }

 private:
  static void post(void* self, Uint8* stream, int bytes) {
    auto& c = *static_cast<MixCapture*>(self);
    std::lock_guard lock(c.mutex_);
    const auto* s = reinterpret_cast<const int16_t*>(stream);
    const size_t n = std::min(size_t(bytes) / 2, c.wanted_ - std::min(c.wanted_, c.samples_.size()));
    c.samples_.insert(c.samples_.end(), s, s + n);
    if (c.samples_.size() >= c.wanted_) c.done_.notify_all();
  }
  size_t wanted_;
  std::vector<int16_t> samples_;
  std::mutex mutex_;
  std::condition_variable done_;
};

class MusicLoopTest : public test::PlatformTest {
 protected:
  void SetUp() override {
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"})
      if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);
    store.setRoot(LINKFALL_PACK_DIR);
    ASSERT_TRUE(store.mount("audio"));
    audio = openMixerAudio(store);
    if (!audio) GTEST_SKIP() << "SDL's disk audio driver does not open here";
  }
  void TearDown() override {
    audio.reset();
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) ::unsetenv(name);
    for (const auto& [name, value] : saved_) ::setenv(name.c_str(), value.c_str(), 1);
  }
  // The clip decoded whole by the mixer, in the device's format (16-bit stereo).
  std::vector<int16_t> decodedWhole(const std::string& name) {
    const auto bytes = store.read("audio", name, AssetKind::Audio);
    if (!bytes) return {};
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
    if (!chunk) return {};
    const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
    std::vector<int16_t> out(s, s + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return out;
  }
  PackStore store;
  std::unique_ptr<Audio> audio;
  std::vector<std::pair<std::string, std::string>> saved_;
};

// Largest step between neighbouring frames of one channel that 99 % of the clip stays under.
int usualStep(const std::vector<int16_t>& s, int channel) {
  std::vector<int> steps;
  for (size_t i = 2 + size_t(channel); i < s.size(); i += 2) steps.push_back(std::abs(s[i] - s[i - 2]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  return steps[steps.size() * 99 / 100];
}

TEST_F(MusicLoopTest, OggLoopsStreamThroughTheMixerAndJoinWithoutAGapOrAClick) {
  for (const char* name : {"music_15_lobby", "music_16_level"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(store.pathOf("audio", name, AssetKind::Audio).ends_with(".ogg"));
    const std::vector<int16_t> clip = decodedWhole(name);
    ASSERT_GT(clip.size(), 44100u * 2 * 20) << "a loop lasts tens of seconds";
    const size_t loop = clip.size();
    const size_t second = 44100 * 2;  // one second, in 16-bit stereo samples

    // The music starts within the first buffers captured; a second of slack covers that.
    MixCapture capture(second + loop + second);
    capture.begin([&] { ASSERT_TRUE(audio->playMusic("audio", name, /*loop=*/true, 1.f)); });
    const std::vector<int16_t> heard = capture.wait();
    audio->stopMusic();
    ASSERT_EQ(heard.size(), second + loop + second) << "the mixer stopped sending samples";
    const auto start = std::search(heard.begin(), heard.begin() + long(second) + 4096, clip.begin(), clip.begin() + 4096);
    ASSERT_NE(start, heard.begin() + long(second) + 4096) << "the clip's start is not heard";
    const size_t from = size_t(start - heard.begin());

    // The first pass is the clip, sample for sample; the second starts on the sample after
    // the clip's last one: a gap would shift it, a missing tail would start it early.
    EXPECT_TRUE(std::equal(clip.begin(), clip.end(), start));
    EXPECT_TRUE(std::equal(clip.begin(), clip.begin() + long(second - from), start + long(loop)));
    for (int ch = 0; ch < 2; ++ch) {
      const int join = std::abs(heard[from + loop + size_t(ch)] - heard[from + loop - 2 + size_t(ch)]);
      EXPECT_LE(join, usualStep(clip, ch)) << "a click where the loop wraps, channel " << ch;
    }
  }
}

}  // namespace
