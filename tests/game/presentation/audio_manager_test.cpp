// Music and effects on the null audio device, with a small pack of real WAV clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "eng/core/log.hpp"
#include "eng/platform/audio.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/platform.hpp"
#include "eng/platform/prefs.hpp"
#include "game/core/asset_control.hpp"
#include "game/core/asset_manager.hpp"
#include "game/data/data_holders.hpp"
#include "game/presentation/audio_manager.hpp"
#include "game/core/asset_access.hpp"
#include "tests/game/support/scene_fixture.hpp"
#include "tests/game/support/table_fixture.hpp"
#include "tests/game/support/temp_dir.hpp"

namespace {

// 16-bit mono PCM at 8 kHz, silent.
std::string Wav(float seconds) {
  // The sample count is cut to a whole number before doubling, so the byte count stays even: 0.5 s
  // gives 4000 samples and 8000 bytes.
  const uint32_t rate = 8000, bytes = uint32_t(seconds * rate) * 2;
  std::string w;
  // Both writers emit the low byte first, as WAV requires, whatever the byte order of the host.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w += char((v >> (8 * i)) & 0xff); };
  auto u16 = [&](uint16_t v) { w += char(v & 0xff); w += char(v >> 8); };
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make the 36 added to the samples.
  w += "RIFF"; u32(36 + bytes); w += "WAVE";
  w += "fmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  w += "data"; u32(bytes); w.append(bytes, '\0');
  return w;
}

// Packs straight from the pack store, counting how often each is asked for.
class CountingAssets : public AssetAccess {
 public:
  // Keeps repeats as well as first requests, so a test can tell one load from several.
  std::vector<std::string> loads;
  void LoadAssetBundle(const std::string& b) override { loads.push_back(b); eng::packs().mount(b); }
  void UnLoadAssetBundle(const std::string&) override {}
  eng::Object* LoadTemplate(const std::string&, const std::string&, eng::Object*) override { return nullptr; }
  bool HasAudioClip(const std::string& b, const std::string& c) override { return eng::packs().has(b, c, eng::AssetKind::Audio); }
  std::string ReadAudioClip(const std::string& b, const std::string& c) override {
    // A clip that cannot be read comes back as an empty string, so callers see no optional.
    return eng::packs().read(b, c, eng::AssetKind::Audio).value_or("");
  }
};

class AudioManagerTest : public SceneTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(eng::platform::init(true)); }

  // Clips are written and old mounts dropped before the root moves to this test's directory, so no
  // pack from an earlier test is read. The asset access and the device go in last, once tables and
  // preferences are ready.
  void SetUp() override {
    SceneTest::SetUp();
    for (const char* clip : {"music_lobby", "music_level", "sfx_pop", "sfx_wood", "sfx_win"})
      TempDir::Write(dir.file(std::string("audio/") + clip + ".wav"), Wav(0.5f));
    eng::packs().unmountAll();
    eng::packs().setRoot(dir.str());
    // ID 17 has a row but no clip file, while ID 99 has no row at all. The music tests depend on
    // that difference.
    ASSERT_TRUE(LoadTables({{"Audio", R"([
      {"ID": 10, "BundleName": "audio", "AudioName": "sfx_win", "Type": 0},
      {"ID": 12, "BundleName": "audio", "AudioName": "sfx_wood", "Type": 0},
      {"ID": 14, "BundleName": "audio", "AudioName": "sfx_pop", "Type": 0},
      {"ID": 15, "BundleName": "audio", "AudioName": "music_lobby", "Type": 1},
      {"ID": 16, "BundleName": "audio", "AudioName": "music_level", "Type": 1},
      {"ID": 17, "BundleName": "audio", "AudioName": "no_such_clip", "Type": 1}])"}}));
    // Volumes saved by one test would otherwise become the starting volumes of the next.
    eng::prefs().deleteAll();
    SetAssetAccess(&assets);
    SetAudioDevice(&device);
  }
  void TearDown() override {
    SceneTest::TearDown();
    // The device and the assets are members of the fixture, so the global pointers to them must be
    // cleared before the fixture is destroyed.
    SetAudioDevice(nullptr);
    SetAssetAccess(nullptr);
    eng::packs().unmountAll();
  }

  // Runs Init only while there is no music source, and hands over this test's setting on each call
  // because the manager is a shared instance. Preferences that Init should see must be written
  // before the first call.
  AudioManager& Audio() {
    AudioManager& am = AudioManager::instance();
    if (!am.m_audioBg) am.Init();
    am.SetGameSetting(&setting);
    return am;
  }
  // Counts exact matches in the device's call log, so the text must include the id, as in
  // "playSound(14)".
  int Calls(const std::string& call) const {
    return int(std::count(device.calls().begin(), device.calls().end(), call));
  }

  TempDir dir;
  CountingAssets assets;
  // Reads from the same store that CountingAssets mounts into, so a pack loaded through the
  // manager is visible to the device.
  eng::NullAudio device{eng::packs()};
  GameSetting setting;
};

TEST_F(AudioManagerTest, EffectsOffPlaysNothingAndCreatesNoChannel) {
  setting.data.enableSfx = false;
  Audio().PlaySound(14);
  EXPECT_EQ(device.soundChannels(), 0);
  EXPECT_EQ(Calls("playSound(14)"), 0);
  EXPECT_EQ(Audio().m_audioSound->SingleChannelCount(), 0);
}

// Two plays of 14 reach the device twice but share one channel; 12 then adds a second. Stopping 12
// must leave 14 playing.
TEST_F(AudioManagerTest, OneIdRestartsItsChannelWhileDifferentIdsOverlap) {
  AudioManager& am = Audio();
  am.PlaySound(14);
  am.PlaySound(14);
  EXPECT_EQ(Calls("playSound(14)"), 2);
  EXPECT_EQ(device.soundChannels(), 1);
  EXPECT_EQ(am.m_audioSound->SingleChannelCount(), 1);
  am.PlaySound(12);
  EXPECT_EQ(device.soundChannels(), 2);
  EXPECT_TRUE(device.soundPlaying(14));
  EXPECT_TRUE(device.soundPlaying(12));
  am.StopSfx(12);
  EXPECT_FALSE(device.soundPlaying(12));
  EXPECT_TRUE(device.soundPlaying(14));
}

TEST_F(AudioManagerTest, UnknownSoundIdIsIgnored) {
  Audio().PlaySound(99);
  EXPECT_EQ(device.soundChannels(), 0);
  // The whole log is empty, so neither Init nor the unknown id made a call that the device
  // records.
  EXPECT_TRUE(device.calls().empty());
}

TEST_F(AudioManagerTest, MissingMusicIdKeepsTheCurrentMusic) {
  AudioManager& am = Audio();
  am.PlayBg(15);
  am.PlayBg(99);
  EXPECT_TRUE(device.musicPlaying());
  EXPECT_EQ(device.currentMusic(), "audio/music_lobby");
}

// Unlike an id without a row, ID 17 is found in the table and only its clip is missing, so the
// lobby music stops instead of carrying on.
TEST_F(AudioManagerTest, MusicClipThatFailsToLoadStopsTheMusic) {
  AudioManager& am = Audio();
  am.PlayBg(15);
  ASSERT_TRUE(device.musicPlaying());
  am.PlayBg(17);
  EXPECT_FALSE(device.musicPlaying());
}

// PlayBg remembers the track even while music is off, and ResumeBg then starts that track without
// being given an id.
TEST_F(AudioManagerTest, MusicSwitchedOffTakesTheTrackButWaitsForResume) {
  setting.data.enabelBgm = false;
  AudioManager& am = Audio();
  am.PlayBg(16);
  EXPECT_FALSE(device.musicPlaying());
  am.ResumeBg();
  EXPECT_TRUE(device.musicPlaying());
  EXPECT_EQ(device.currentMusic(), "audio/music_level");
}

TEST_F(AudioManagerTest, StoredVolumeAboveOneIsAppliedAsOne) {
  eng::prefs().setFloat(AudioManager::LOCAL_KEY_BG, 1.5f);
  AudioManager& am = Audio();
  EXPECT_FLOAT_EQ(am.m_audioBg->Volume(), 1);
  am.SetBgVolume(0.4f);
  am.SaveBgVolume();
  EXPECT_FLOAT_EQ(eng::prefs().getFloat(AudioManager::LOCAL_KEY_BG), 0.4f);
}

// A saved volume is in the preference file, so the next run starts with it.
TEST_F(AudioManagerTest, SavedVolumesAreWrittenToThePreferenceFile) {
  TempDir store;
  eng::prefs().open(store.file("prefs.json"));
  AudioManager& am = Audio();
  am.SetBgVolume(0.4f);
  am.SaveBgVolume();
  am.SetSoundVolume(0.25f);
  am.SaveSoundVolume();
  // A second Prefs object reads the file from disk, so values held only in memory by the shared
  // one cannot satisfy the checks.
  eng::Prefs reread;
  reread.open(store.file("prefs.json"));
  eng::prefs().open("");
  // The default of -1 is no valid volume, so a key missing from the file fails the check.
  EXPECT_FLOAT_EQ(reread.getFloat(AudioManager::LOCAL_KEY_BG, -1), 0.4f);
  EXPECT_FLOAT_EQ(reread.getFloat(AudioManager::LOCAL_KEY_SOUND, -1), 0.25f);
}

// The effect volume sits on the shared sound source. The device still reports 1 for channel 14, so
// the 0.2 is not copied into each channel.
TEST_F(AudioManagerTest, EffectVolumeLeavesThePerIdChannelsAtOne) {
  AudioManager& am = Audio();
  am.SetSoundVolume(0.2f);
  am.PlaySound(14);
  EXPECT_FLOAT_EQ(am.m_audioSound->Volume(), 0.2f);
  EXPECT_FLOAT_EQ(device.soundVolume(14), 1);
}

// Lowering multiplies the volume by 0.3, so 0.7 becomes 0.21. At 60 frames a second 0.5 s is 30
// frames: after 29 the music is still low, after 31 it is back at 0.7.
TEST_F(AudioManagerTest, LoweredMusicLastsItsTimeOnTheFrameClock) {
  AudioManager& am = Audio();
  am.SetBgVolume(0.7f);
  am.PlayBg(15);
  am.StartLowBg(0.5f);
  EXPECT_NEAR(device.musicVolume(), 0.7f * 0.3f, 1e-3);
  am.StartLowBg(0.1f);  // shorter: does not cut the running time
  Step(29);
  EXPECT_NEAR(device.musicVolume(), 0.21f, 1e-3);
  Step(2);
  EXPECT_NEAR(device.musicVolume(), 0.7f, 1e-3);
  EXPECT_LE(am.m_lowBgTime, 0);
}

// The lowering time comes from the clip, which SetUp wrote 0.5 s long. No volume is stored, so the
// music starts at 1 and drops to 0.3.
TEST_F(AudioManagerTest, PlaySoundWithLowBgLowersForTheClipLength) {
  AudioManager& am = Audio();
  am.PlayBg(15);
  am.PlaySound(14, true);
  EXPECT_NEAR(am.m_lowBgTime, 0.5f, 1e-3);
  EXPECT_NEAR(device.musicVolume(), 0.3f, 1e-3);
}

// Two effects and one music track all name the pack "audio", yet only the first use may ask for
// it.
TEST_F(AudioManagerTest, EachPackIsLoadedOnceForTheRun) {
  AudioManager& am = Audio();
  am.PlaySound(14);
  am.PlaySound(12);
  am.PlayBg(15);
  EXPECT_EQ(std::count(assets.loads.begin(), assets.loads.end(), "audio"), 1);
}

// Input without a readable header gives 0 seconds, not an error.
TEST(WavSecondsTest, ReadsTheLengthFromTheHeader) {
  EXPECT_NEAR(WavSeconds(Wav(0.25f)), 0.25f, 1e-4);
  EXPECT_EQ(WavSeconds("not a wav file at all"), 0);
  EXPECT_EQ(WavSeconds(""), 0);
}

}  // namespace

namespace {

// The game's own way to the packs: AssetManager's controller on a store of its own.
class AudioThroughAssetManagerTest : public SceneTest {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(eng::platform::init(true)); }
  void SetUp() override {
    SceneTest::SetUp();
    TempDir::Write(dir.file("packs/audio/music_lobby.wav"), Wav(0.2f));
    store.setRoot(dir.file("packs"));
    // The controller works on the fixture's own store, which is also the one the device reads, so
    // the global pack store plays no part here.
    AssetManager::instance().assetControl = std::make_unique<AssetControl>(store);
    ASSERT_TRUE(LoadTables({{"Audio", R"([{"ID": 15, "BundleName": "audio", "AudioName": "music_lobby"},
                                          {"ID": 16, "BundleName": "audio", "AudioName": "missing"}])"}}));
    SetAudioDevice(&device);
  }
  // The controller was built on a store owned by the fixture, so it is dropped here, before that
  // store is destroyed.
  void TearDown() override {
    SetAudioDevice(nullptr);
    AssetManager::instance().assetControl.reset();
    SceneTest::TearDown();
  }
  TempDir dir;
  eng::PackStore store;
  eng::NullAudio device{store};
};

TEST_F(AudioThroughAssetManagerTest, MusicPackIsLoadedByTheAssetManager) {
  AudioManager& am = AudioManager::instance();
  am.Init();
  am.PlayBg(15);
  EXPECT_TRUE(store.mounted("audio"));
  EXPECT_TRUE(device.musicPlaying());
  // Capture starts after the successful PlayBg, so the entries checked below can come only from
  // the missing clip.
  eng::log::LogCapture capture;
  am.PlayBg(16);
  EXPECT_FALSE(device.musicPlaying());
  EXPECT_FALSE(capture.entries().empty()) << "the missing clip is reported";
}

}  // namespace
