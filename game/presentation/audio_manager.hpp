// AudioManager: the music and the sound effects, addressed by sound id (rows of the
// configuration's audio table: pack and clip per id). Two players on the manager's
// object: a looping music player and an effect player with one channel per sound id.
//
//   AudioManager::instance().PlayBg(15);        // lobby music
//   AudioManager::instance().PlaySound(14);     // an ordinary release
//   AudioManager::instance().StopSfx(10);       // the win jingle's channel
//
// Rules: music and effects can each be switched off in the game settings (EnableBGM,
// EnableSfx); with effects off PlaySound does nothing at all. An id missing from the table
// is ignored (the current music keeps playing); a music clip that cannot be loaded stops
// the music. A sound id never overlaps itself (playing it again restarts it), different
// ids play together. Volumes (0..1) are stored preferences "LOCALDATA_AUDIO_BG" and
// "LOCALDATA_AUDIO_SOUND"; the effect volume acts on the effect player's main channel
// only, the per-id channels play at 1. Lowered music: 0.3 of its volume while the time
// of StartLowBg runs (counted on the scaled clock, one frame at a time).
// Packs named by the table are loaded on first use and kept for the run.
// Not supported: fades, pausing a single effect.
#pragma once
#include <set>
#include <string>

#include "game/core/single_manager.hpp"
#include "game/presentation/audio_control.hpp"

class GameSetting;
struct TAudio;

class AudioManager : public SingleManager<AudioManager> {
 public:
  static constexpr const char* LOCAL_KEY_BG = "LOCALDATA_AUDIO_BG";
  static constexpr const char* LOCAL_KEY_SOUND = "LOCALDATA_AUDIO_SOUND";
  static constexpr float kLowBgRatio = 0.3f;

  void Init() override;  // InitBg, then InitSound

  void PlayBg(int key);  // switches the music to track `key`
  void StopBg();
  void PauseBg();
  void ResumeBg();       // (re)starts the music's main channel
  void SetBgVolume(float value);
  void SaveBgVolume();

  void PlaySound(int key, bool lowBg = false);
  void SetSoundVolume(float value);
  void SaveSoundVolume();
  void StopSfx();   // the effect player's main channel only
  void PauseSfx();
  void ResumeSfx();
  void StopSfx(int id);  // the channel of effect `id`
  void StartLowBg(float time);  // seconds

  // Where the switches EnableBGM / EnableSfx are read instead of DataManager's settings
  // (not owned; null: DataManager's again). Without either, both read as on.
  void SetGameSetting(const GameSetting* setting) { m_setting = setting; }

  eng::Weak<AudioControl> m_audioBg;
  eng::Weak<AudioControl> m_audioSound;
  float m_lowBgTime = 0;

 protected:
  void update(float dt) override;

 private:
  void InitBg();
  void InitSound();
  AudioClip LoadClip(const TAudio& row);  // empty when the clip is missing
  const GameSetting* Setting() const;
  bool BgmOn() const;
  bool SfxOn() const;

  const GameSetting* m_setting = nullptr;
  std::set<std::string> m_loadedBundles;
};
