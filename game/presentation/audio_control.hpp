// AudioControl: one player of the audio manager (music, or effects), a component on the
// manager's object. It owns a main channel and, for effects, one extra channel per sound
// id created on first use, so different sounds overlap while one id restarts itself.
// Its volume (0..1, default 1) is kept in stored preferences under its own key.
//
//   AudioControl* music = obj->addComponent<AudioControl>();
//   music->Init("LOCALDATA_AUDIO_BG");   // volume = stored float, 1 when absent
//   music->Volume(0.7f); music->Save();
//
// AudioSource is a channel of the game's audio device (SetAudioDevice; a null device on
// the pack store when none was set): the music stream, or the channel of one sound id.
// The per-id channels keep a volume of 1; Volume and VolumeRatio act on the main channel.
// Not supported: pausing a sound channel mid-clip (UnPause restarts its clip), 3D sound,
// several music streams.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "eng/core/component.hpp"

namespace eng {
class Audio;
}

// The device every AudioSource plays on. Not owned; must outlive the players. Null
// restores the built-in null device.
void SetAudioDevice(eng::Audio* device);
eng::Audio& AudioDevice();

// A clip of an asset pack. Empty when it could not be loaded.
struct AudioClip {
  std::string pack, name;
  float length = 0;  // seconds; 0 when unknown
  explicit operator bool() const { return !name.empty(); }
};

class AudioSource {
 public:
  static constexpr int kMusic = -1;  // the music stream; other values are sound ids
  explicit AudioSource(int channel) : channel_(channel) {}

  void clip(AudioClip c) { clip_ = std::move(c); }
  const AudioClip& clip() const { return clip_; }
  void Play();     // from the start; nothing without a clip
  void Stop();
  void Pause();
  void UnPause();
  void volume(float v);  // 0..1
  float volume() const { return volume_; }
  bool isPlaying() const;
  int channel() const { return channel_; }

  bool loop = false;
  bool playOnAwake = false;

 private:
  int channel_;
  AudioClip clip_;
  float volume_ = 1;
  bool used_ = false;  // the device knows this channel (sound ids are created on first play)
};

class AudioControl : public eng::Component {
 public:
  AudioSource& audioSource() { return *AudioSource_; }
  const AudioSource& audioSource() const { return *AudioSource_; }
  float Volume() const { return m_volume; }
  void Volume(float value);       // clamped to 0..1; main channel = value x ratio
  void VolumeRatio(float ratio);  // re-applies Volume
  float VolumeRatio() const { return m_volumeRatio; }

  // Music players use the music stream as main channel; call before Init.
  void UseMusicChannel();
  void Init(const std::string& localKey);  // key and stored volume (1 when absent)
  void Save();                            // stores the volume under the key and writes the store
  void PlaySingle(int id, const AudioClip& clip);  // the id's channel, from the start
  void Stop(int id);
  // The channel of a sound id, or null before its first PlaySingle.
  const AudioSource* SingleChannel(int id) const;
  int SingleChannelCount() const { return int(m_singleAudios.size()); }
  const std::string& LocalKey() const { return m_localKey; }

 protected:
  void awake() override;

 private:
  std::unique_ptr<AudioSource> AudioSource_;
  std::map<int, AudioSource> m_singleAudios;
  std::string m_localKey;
  float m_volume = 1;
  float m_volumeRatio = 1;
};

// Length of a WAV clip in seconds from its header, 0 when the bytes are not a PCM WAV.
float WavSeconds(const std::string& bytes);
