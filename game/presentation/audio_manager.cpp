/*
 * Plays music and effects by table id through two AudioControl players. The id's row names a pack
 * and a clip, LoadClip loads the pack when needed, and the clip goes to the music stream or to the
 * id's own channel. Init must run first, as PlayBg and PlaySound return early while the player
 * handles are empty. StartLowBg and update share a countdown that lowers the music and restores
 * it.
 */
#include "game/presentation/audio_manager.hpp"

#include "eng/core/object.hpp"
#include "game/config/config_manager.hpp"
#include "game/data/data_holders.hpp"
#include "game/data/data_manager.hpp"
#include "game/core/asset_access.hpp"

void AudioManager::Init() {
  InitBg();
  InitSound();
}

void AudioManager::InitBg() {
  AudioControl* bg = object()->addComponent<AudioControl>();
  // Swaps in a new source, so it comes before loop, playOnAwake and the stored volume, which would
  // be lost with the old one.
  bg->UseMusicChannel();
  bg->audioSource().loop = true;
  bg->audioSource().playOnAwake = true;
  bg->Init(LOCAL_KEY_BG);
  m_audioBg = bg;
}

void AudioManager::InitSound() {
  AudioControl* sound = object()->addComponent<AudioControl>();
  sound->Init(LOCAL_KEY_SOUND);
  m_audioSound = sound;
  SetSoundVolume(1);
}

const GameSetting* AudioManager::Setting() const {
  if (m_setting) return m_setting;
  return DataManager::HasInstance() ? &DataManager::instance().gameSetting : nullptr;
}

bool AudioManager::BgmOn() const {
  const GameSetting* s = Setting();
  return !s || s->EnableBGM();
}

bool AudioManager::SfxOn() const {
  const GameSetting* s = Setting();
  return !s || s->EnableSfx();
}

AudioClip AudioManager::LoadClip(const TAudio& row) {
  AssetAccess& assets = GetAssetAccess();
  // insert reports true only for a pack name not seen before, so a pack is requested once, even if
  // its clip turns out to be missing.
  if (m_loadedBundles.insert(row.BundleName).second) assets.LoadAssetBundle(row.BundleName);
  if (!assets.HasAudioClip(row.BundleName, row.AudioName)) return {};
  return {row.BundleName, row.AudioName, 0};
}

// ---- music ----

void AudioManager::PlayBg(int key) {
  const TAudio* row = ConfigManager::instance().Audio.find(key);
  if (!row || !m_audioBg) return;
  AudioSource& music = m_audioBg->audioSource();
  AudioClip clip = LoadClip(*row);
  if (!clip) {
    music.Stop();
    return;
  }
  music.clip(clip);
  // The clip is set even with music off, so a later ResumeBg has the right track to start.
  if (BgmOn()) music.Play();
}

void AudioManager::StopBg() {
  if (m_audioBg) m_audioBg->audioSource().Stop();
}

void AudioManager::PauseBg() {
  if (m_audioBg) m_audioBg->audioSource().Pause();
}

void AudioManager::ResumeBg() {
  if (m_audioBg) m_audioBg->audioSource().Play();
}

void AudioManager::SetBgVolume(float value) {
  if (m_audioBg) m_audioBg->Volume(value);
}

void AudioManager::SaveBgVolume() {
  if (m_audioBg) m_audioBg->Save();
}

// ---- effects ----

void AudioManager::PlaySound(int key, bool lowBg) {
  if (!SfxOn() || !m_audioSound) return;
  const TAudio* row = ConfigManager::instance().Audio.find(key);
  if (!row) return;
  AudioClip clip = LoadClip(*row);
  if (!clip) return;
  m_audioSound->PlaySingle(key, clip);
  // The length is read from the clip's bytes because LoadClip leaves it at 0.
  if (lowBg) StartLowBg(WavSeconds(GetAssetAccess().ReadAudioClip(clip.pack, clip.name)));
}

void AudioManager::SetSoundVolume(float value) {
  if (m_audioSound) m_audioSound->Volume(value);
}

void AudioManager::SaveSoundVolume() {
  if (m_audioSound) m_audioSound->Save();
}

void AudioManager::StopSfx() {
  if (m_audioSound) m_audioSound->audioSource().Stop();
}

void AudioManager::PauseSfx() {
  if (m_audioSound) m_audioSound->audioSource().Pause();
}

void AudioManager::ResumeSfx() {
  if (m_audioSound) m_audioSound->audioSource().Play();
}

void AudioManager::StopSfx(int id) {
  if (m_audioSound) m_audioSound->Stop(id);
}

// ---- lowered music ----

void AudioManager::StartLowBg(float time) {
  // The longer time wins: with 0.5 s left, a 0.3 s request changes nothing, and a 2 s one sets the
  // count to 2, not 2.5.
  if (time <= m_lowBgTime) return;
  m_lowBgTime = time;
  if (m_audioBg) m_audioBg->VolumeRatio(kLowBgRatio);
}

void AudioManager::update(float dt) {
  if (m_lowBgTime <= 0) return;
  m_lowBgTime -= dt;
  // Restores the music in the frame that uses up the count: 0.03 s at 0.016 s a frame ends in the
  // second frame, at -0.002.
  if (m_lowBgTime <= 0 && m_audioBg) m_audioBg->VolumeRatio(1);
}
