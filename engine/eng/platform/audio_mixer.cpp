/*
 * Plays music and sound effects through SDL_mixer, called through a table of its entry points, and
 * picks between that device and the silent one. A request turns pack and name into a key, loads
 * the clip through a cache on first use, then starts it on the music stream or on the mixer
 * channel owned by the sound id. Cached clips stay loaded until the device is destroyed. open()
 * must succeed before anything is played.
 */
#include <SDL.h>

#include <algorithm>
#include <map>

#include "eng/core/log.hpp"
#include "eng/platform/audio.hpp"
#include "eng/platform/internal/mixer_library.hpp"
#include "eng/platform/packs.hpp"

namespace eng {
namespace {

int mixVolume(float v) { return int(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }

std::string clipKey(std::string_view pack, std::string_view name) {
  std::string s(pack);
  s += '/';
  s += name;
  return s;
}

class MixerAudio final : public Audio {
 public:
  MixerAudio(const detail::MixerLibrary& mix, PackStore& packs) : mix_(&mix), packs_(packs) {}
  ~MixerAudio() override;
  bool open();

  bool playMusic(std::string_view pack, std::string_view name, bool loop, float volume) override;
  void stopMusic() override { mix_->HaltMusic(); }
  void pauseMusic() override { mix_->PauseMusic(); }
  void resumeMusic() override;
  void setMusicVolume(float volume) override { mix_->VolumeMusic(mixVolume(volume)); }
  // PlayingMusic stays true while music is paused, so both states are asked.
  bool musicPlaying() const override { return mix_->PlayingMusic() && !mix_->PausedMusic(); }
  bool playSound(int soundId, std::string_view pack, std::string_view name, float volume, bool loop) override;
  void stopSound(int soundId) override;
  void setSoundVolume(int soundId, float volume) override;
  bool soundPlaying(int soundId) const override;
  int soundChannels() const override { return int(channels_.size()); }
  void pauseAll() override;
  void resumeAll() override;
  bool isNull() const override { return false; }

 private:
  struct Music {
    std::string bytes;  // Mix_Music streams from this memory while it exists
    Mix_Music* music = nullptr;
  };
  Mix_Chunk* chunk(std::string_view pack, std::string_view name);
  Music* music(std::string_view pack, std::string_view name);
  int channelOf(int soundId) const;
  int claimChannel(int soundId);

  const detail::MixerLibrary* mix_;
  PackStore& packs_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip failed to load
  std::map<std::string, Music> musics_;
  std::map<int, int> channels_;  // sound id -> mixer channel
  // Points into musics_, whose map nodes never move and are not erased. Null until a first clip
  // loads.
  Music* current_ = nullptr;
  bool loop_ = true;
  bool opened_ = false;
};

bool MixerAudio::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(std::string("no audio: ") + SDL_GetError());
    return false;
  }
  mix_->Init(MIX_INIT_OGG);
  if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Each failure path undoes only what was already started, since the destructor does nothing
    // until opened_ is set.
    log::warning(std::string("no audio device: ") + SDL_GetError());
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Channels are handed out per sound id only; none is left for Mix_PlayChannel(-1).
  mix_->AllocateChannels(0);
  opened_ = true;
  return true;
}

MixerAudio::~MixerAudio() {
  if (!opened_) return;
  // Playback stops before the clips are freed, and the clips go before the device closes. The
  // bytes behind each Mix_Music outlive it, because musics_ itself is destroyed after this body.
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  for (auto& [key, c] : chunks_)
    if (c) mix_->FreeChunk(c);
  for (auto& [key, m] : musics_)
    if (m.music) mix_->FreeMusic(m.music);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(std::string_view pack, std::string_view name) {
  std::string key = clipKey(pack, name);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  if (auto bytes = packs_.read(std::string(pack), std::string(name), AssetKind::Audio)) {
    // Decoding copies the samples out, so the packed bytes may go at the end of this block. The
    // final 1 makes the loader close the SDL_RWops.
    c = mix_->LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
    if (!c) log::error("cannot decode sound " + key + ": " + SDL_GetError());
  } else {
    log::warning("sound " + key + " not found");
  }
  // A failure is cached as null too, so a bad clip is read and logged once, and later calls return
  // null at once.
  chunks_.emplace(std::move(key), c);
  return c;
}

MixerAudio::Music* MixerAudio::music(std::string_view pack, std::string_view name) {
  std::string key = clipKey(pack, name);
  if (auto it = musics_.find(key); it != musics_.end()) return it->second.music ? &it->second : nullptr;
  Music& m = musics_[key];
  if (auto bytes = packs_.read(std::string(pack), std::string(name), AssetKind::Audio)) {
    // The bytes move into the map entry before loading, because the music keeps reading from that
    // address while it plays.
    m.bytes = std::move(*bytes);
    m.music = mix_->LoadMUS_RW(SDL_RWFromConstMem(m.bytes.data(), int(m.bytes.size())), 1);
    if (!m.music) log::error("cannot decode music " + key + ": " + SDL_GetError());
  } else {
    log::warning("music " + key + " not found");
  }
  return m.music ? &m : nullptr;
}

bool MixerAudio::playMusic(std::string_view pack, std::string_view name, bool loop, float volume) {
  Music* m = music(pack, name);
  if (!m) {
    stopMusic();
    return false;
  }
  current_ = m;
  loop_ = loop;
  setMusicVolume(volume);
  // Music counts plays, so 1 is once; the effects call in playSound counts repeats, so there 0 is
  // once.
  if (mix_->PlayMusic(m->music, loop ? -1 : 1) != 0) log::error(std::string("cannot play music: ") + SDL_GetError());
  return true;
}

void MixerAudio::resumeMusic() {
  // Paused music continues where it was. Music that was stopped or ran out starts over with its
  // last loop setting, and music already playing is left alone.
  if (mix_->PausedMusic()) mix_->ResumeMusic();
  else if (!mix_->PlayingMusic() && current_) mix_->PlayMusic(current_->music, loop_ ? -1 : 1);
}

int MixerAudio::channelOf(int soundId) const {
  // The -1 must not reach the mixer, which takes it to mean every channel; callers test for ch >=
  // 0 first.
  auto it = channels_.find(soundId);
  return it == channels_.end() ? -1 : it->second;
}

int MixerAudio::claimChannel(int soundId) {
  if (int ch = channelOf(soundId); ch >= 0) return ch;
  // Channels are numbered in order of first use, whatever the ids: id 42 first gets channel 0,
  // then id 7 gets channel 1. Entries are never removed, so the map's size is always the next free
  // number.
  const int ch = int(channels_.size());
  mix_->AllocateChannels(ch + 1);
  channels_.emplace(soundId, ch);
  return ch;
}

bool MixerAudio::playSound(int soundId, std::string_view pack, std::string_view name, float volume, bool loop) {
  // Loading comes before claiming, so a missing clip neither creates a channel nor interrupts the
  // sound playing on it.
  Mix_Chunk* c = chunk(pack, name);
  if (!c) return false;
  const int ch = claimChannel(soundId);
  // The volume belongs to the channel, not the shared chunk, so two ids can play one clip at
  // different levels.
  mix_->Volume(ch, mixVolume(volume));
  // Playing on a given channel halts what it was playing: a sound restarts itself.
  if (mix_->PlayChannelTimed(ch, c, loop ? -1 : 0, -1) < 0) {
    log::error(std::string("cannot play sound: ") + SDL_GetError());
    return false;
  }
  return true;
}

void MixerAudio::stopSound(int soundId) {
  if (int ch = channelOf(soundId); ch >= 0) mix_->HaltChannel(ch);
}

void MixerAudio::setSoundVolume(int soundId, float volume) {
  if (int ch = channelOf(soundId); ch >= 0) mix_->Volume(ch, mixVolume(volume));
}

bool MixerAudio::soundPlaying(int soundId) const {
  const int ch = channelOf(soundId);
  return ch >= 0 && mix_->Playing(ch) && !mix_->Paused(ch);
}

void MixerAudio::pauseAll() {
  if (!channels_.empty()) mix_->Pause(-1);
  mix_->PauseMusic();
}

void MixerAudio::resumeAll() {
  if (!channels_.empty()) mix_->Resume(-1);
  mix_->ResumeMusic();
}

}  // namespace

std::unique_ptr<Audio> openMixerAudio(PackStore& packs) {
  const detail::MixerLibrary* mix = detail::mixerLibrary();
  if (!mix) return nullptr;
  auto audio = std::make_unique<MixerAudio>(*mix, packs);
  // The half-built object is destroyed here; its destructor sees opened_ false and leaves SDL
  // alone.
  if (!audio->open()) return nullptr;
  return audio;
}

std::unique_ptr<Audio> openAudio(bool headless, PackStore& packs) {
  if (!headless) {
    if (auto mixer = openMixerAudio(packs)) return mixer;
    log::warning("audio device unavailable; continuing without sound");
  }
  return std::make_unique<NullAudio>(packs);
}

}  // namespace eng
