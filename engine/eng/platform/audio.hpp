// Audio: one music stream and one playback channel per sound id, so different sounds
// overlap while a repeated sound restarts itself. Two devices share this interface:
// SDL_mixer, and a null device for headless runs that plays nothing but records what it
// was asked (tests read it). Clips come from asset packs by (pack, name); decoded clips
// are cached. Volumes are 0..1 and clamped.
//
// Not supported: positional audio, fades, crossfading two music tracks, streaming sound
// effects from storage (effects are decoded whole), more than one music stream.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PackStore;

class Audio {
 public:
  virtual ~Audio() = default;

  // Switches the music to (pack, name). False, and the music stopped, when the clip
  // cannot be loaded.
  virtual bool playMusic(std::string_view pack, std::string_view name, bool loop, float volume) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;  // also restarts stopped music from the start
  virtual void setMusicVolume(float volume) = 0;
  virtual bool musicPlaying() const = 0;

  // Plays the clip on the channel of `soundId` (created on first use), stopping whatever
  // that channel was playing. False when the clip cannot be loaded (nothing changes).
  virtual bool playSound(int soundId, std::string_view pack, std::string_view name,
                         float volume, bool loop = false) = 0;
  virtual void stopSound(int soundId) = 0;
  virtual void setSoundVolume(int soundId, float volume) = 0;
  virtual bool soundPlaying(int soundId) const = 0;
  virtual int soundChannels() const = 0;  // channels created so far (one per sound id)

  virtual void pauseAll() = 0;  // music and every sound channel
  virtual void resumeAll() = 0;

  virtual bool isNull() const = 0;
};

// The null device: nothing is heard, clips are only checked to exist in their pack, and a
// clip "plays" until stopped or replaced (it never ends by itself).
class NullAudio final : public Audio {
 public:
  explicit NullAudio(PackStore& packs);
  bool playMusic(std::string_view pack, std::string_view name, bool loop, float volume) override;
  void stopMusic() override;
  void pauseMusic() override;
  void resumeMusic() override;
  void setMusicVolume(float volume) override;
  bool musicPlaying() const override { return musicPlaying_ && !musicPaused_ && !allPaused_; }
  bool playSound(int soundId, std::string_view pack, std::string_view name, float volume,
                 bool loop = false) override;
  void stopSound(int soundId) override;
  void setSoundVolume(int soundId, float volume) override;
  bool soundPlaying(int soundId) const override;
  int soundChannels() const override { return int(channels_.size()); }
  void pauseAll() override;
  void resumeAll() override;
  bool isNull() const override { return true; }

  // The calls so far, oldest first, as texts: "playMusic(common/bgm)", "stopMusic()",
  // "playSound(7)", "stopSound(7)", "setMusicVolume(0.70)", "setSoundVolume(7,0.50)",
  // "pauseAll()", ... Only the last kCallsKept are kept.
  static constexpr size_t kCallsKept = 256;
  const std::vector<std::string>& calls() const { return calls_; }
  bool called(std::string_view call) const;
  void clearCalls() { calls_.clear(); }
  float musicVolume() const { return musicVolume_; }
  float soundVolume(int soundId) const;  // 0 for an id never played
  const std::string& currentMusic() const { return music_; }  // "pack/name" or ""
  std::string currentSound(int soundId) const;                 // "pack/name" or ""

 private:
  struct Channel {
    int id;
    std::string clip;
    float volume;
    bool playing;
  };
  Channel* channel(int soundId);
  const Channel* channel(int soundId) const;
  void record(std::string call);

  PackStore& packs_;
  std::vector<std::string> calls_;
  std::vector<Channel> channels_;
  std::string music_;
  float musicVolume_ = 1;
  bool musicPlaying_ = false, musicPaused_ = false, allPaused_ = false;
};

// SDL_mixer when `headless` is false and a device opens (a failure is logged as a warning
// and falls back to the null device); the null device when headless. SDL_mixer and its
// codecs are loaded only here, when a device is first opened. Music (Ogg Vorbis) is kept
// compressed and decoded as it plays; effects are decoded whole on first use.
std::unique_ptr<Audio> openAudio(bool headless, PackStore& packs);
// Always tries SDL_mixer; null when the device cannot open (tests use this to skip).
std::unique_ptr<Audio> openMixerAudio(PackStore& packs);

}  // namespace eng
