/*
 * Turns play, stop and volume calls into calls on one shared audio device, and measures WAV clips.
 * AudioControl keeps a volume and a ratio and passes their product to its main AudioSource, while
 * sound ids get sources of their own. An AudioSource holds its clip and volume itself and leaves
 * the device alone until its first Play. The main source must exist before Init or Volume, so
 * awake has to run first.
 */
#include "game/presentation/audio_control.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "eng/platform/audio.hpp"
#include "eng/platform/packs.hpp"
#include "eng/platform/prefs.hpp"
#include "game/data/pref_keys.hpp"

namespace {

eng::Audio* gDevice = nullptr;

// The effect player's main channel. Table ids start at 1, so it never meets a sound.
constexpr int kEffectMainChannel = 0;

// Little-endian: bytes 10 27 00 00 give 0x2710, or 10000. The caller must make sure that at + 3 is
// inside the string.
uint32_t ReadU32(const std::string& b, std::size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
  return v;
}

}  // namespace

void SetAudioDevice(eng::Audio* device) { gDevice = device; }

eng::Audio& AudioDevice() {
  if (gDevice) return *gDevice;
  static eng::NullAudio fallback(eng::packs());
  return fallback;
}

// ---- AudioSource ----

void AudioSource::Play() {
  if (!clip_) return;
  used_ = true;
  eng::Audio& d = AudioDevice();
  // The volume goes along with the clip, because one set before the first Play was only stored.
  if (channel_ == kMusic) d.playMusic(clip_.pack, clip_.name, loop, volume_);
  else d.playSound(channel_, clip_.pack, clip_.name, volume_, loop);
}

void AudioSource::Stop() {
  if (!used_) return;
  if (channel_ == kMusic) AudioDevice().stopMusic();
  else AudioDevice().stopSound(channel_);
}

void AudioSource::Pause() {
  if (!used_) return;
  if (channel_ == kMusic) AudioDevice().pauseMusic();
  else AudioDevice().stopSound(channel_);
}

void AudioSource::UnPause() {
  if (!used_) return;
  if (channel_ == kMusic) AudioDevice().resumeMusic();
  else Play();
}

void AudioSource::volume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  if (!used_) return;
  if (channel_ == kMusic) AudioDevice().setMusicVolume(volume_);
  else AudioDevice().setSoundVolume(channel_, volume_);
}

bool AudioSource::isPlaying() const {
  if (!used_) return false;
  return channel_ == kMusic ? AudioDevice().musicPlaying() : AudioDevice().soundPlaying(channel_);
}

// ---- AudioControl ----

void AudioControl::awake() { AudioSource_ = std::make_unique<AudioSource>(kEffectMainChannel); }

void AudioControl::UseMusicChannel() { AudioSource_ = std::make_unique<AudioSource>(AudioSource::kMusic); }

void AudioControl::Volume(float value) {
  m_volume = std::clamp(value, 0.f, 1.f);
  AudioSource_->volume(m_volume * m_volumeRatio);
}

void AudioControl::VolumeRatio(float ratio) {
  m_volumeRatio = ratio;
  // m_volume stays unscaled, so lowering can be undone: 0.7 at ratio 0.3 plays at 0.21, and ratio
  // 1 brings back 0.7. Save stores 0.7 either way.
  Volume(m_volume);
}

void AudioControl::Init(const std::string& localKey) {
  m_localKey = localKey;
  Volume(eng::prefs().getFloat(localKey, 1.f));
}

void AudioControl::Save() {
  eng::prefs().setFloat(m_localKey, m_volume);
  PersistPrefs();
}

void AudioControl::PlaySingle(int id, const AudioClip& clip) {
  // The first id is the map key, the second the new source's channel. An id already present keeps
  // its source.
  auto it = m_singleAudios.try_emplace(id, id).first;
  it->second.clip(clip);
  it->second.Play();
}

void AudioControl::Stop(int id) {
  auto it = m_singleAudios.find(id);
  if (it != m_singleAudios.end()) it->second.Stop();
}

const AudioSource* AudioControl::SingleChannel(int id) const {
  auto it = m_singleAudios.find(id);
  return it == m_singleAudios.end() ? nullptr : &it->second;
}

// ---- clip length ----

float WavSeconds(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return 0;
  uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = ReadU32(b, at + 4);
    if (b.compare(at, 4, "fmt ") == 0 && at + 20 <= b.size()) byteRate = ReadU32(b, at + 16);
    // 88200 data bytes at 44100 bytes per second give 2 s. A data chunk met before the format
    // chunk gives 0.
    if (b.compare(at, 4, "data") == 0) return byteRate ? float(size) / float(byteRate) : 0.f;
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  return 0;
}
