/*
 * Keeps the books of audio playback without making a sound: a play request only checks that the
 * pack store has the clip, then updates flags, volumes and clip names. Commands also go through
 * record, which logs them as text for called to search. Music is one set of fields, while sounds
 * live in channels found by id. pauseAll sets a separate flag, so resumeAll brings back each
 * channel's own state unchanged.
 */
#include <algorithm>
#include <cstdio>

#include "eng/platform/audio.hpp"
#include "eng/platform/packs.hpp"

namespace eng {
namespace {

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

std::string volumeText(float v) {
  char buf[16];
  // Callers pass clamped volumes, so the longest text is like "1.00" and fits the buffer.
  std::snprintf(buf, sizeof buf, "%.2f", double(v));
  return buf;
}

std::string clipName(std::string_view pack, std::string_view name) {
  std::string s(pack);
  s += '/';
  s += name;
  return s;
}

}  // namespace

NullAudio::NullAudio(PackStore& packs) : packs_(packs) {}

void NullAudio::record(std::string call) {
  // Drops the oldest call first, so the log never outgrows kCallsKept and called can miss early
  // calls.
  if (calls_.size() >= kCallsKept) calls_.erase(calls_.begin());
  calls_.push_back(std::move(call));
}

// Matches the whole text: setMusicVolume(1.5f) is found as "setMusicVolume(1.00)", since the
// clamped value is logged.
bool NullAudio::called(std::string_view call) const {
  return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

NullAudio::Channel* NullAudio::channel(int soundId) {
  for (Channel& c : channels_)
    if (c.id == soundId) return &c;
  return nullptr;
}

const NullAudio::Channel* NullAudio::channel(int soundId) const {
  return const_cast<NullAudio*>(this)->channel(soundId);
}

bool NullAudio::playMusic(std::string_view pack, std::string_view name, bool loop, float volume) {
  record("playMusic(" + clipName(pack, name) + ")");
  if (!packs_.has(std::string(pack), std::string(name), AssetKind::Audio)) {
    // A missing track also ends the current one, and the log then holds both playMusic and
    // stopMusic.
    stopMusic();
    return false;
  }
  music_ = clipName(pack, name);
  musicVolume_ = clamp01(volume);
  musicPlaying_ = true;
  musicPaused_ = false;
  return true;
}

void NullAudio::stopMusic() {
  record("stopMusic()");
  musicPlaying_ = false;
  musicPaused_ = false;
}

void NullAudio::pauseMusic() {
  record("pauseMusic()");
  musicPaused_ = true;
}

void NullAudio::resumeMusic() {
  record("resumeMusic()");
  musicPaused_ = false;
  // Once a track has started, music_ holds at least clipName's slash, so empty means nothing to
  // resume.
  if (!music_.empty()) musicPlaying_ = true;
}

void NullAudio::setMusicVolume(float volume) {
  musicVolume_ = clamp01(volume);
  record("setMusicVolume(" + volumeText(musicVolume_) + ")");
}

bool NullAudio::playSound(int soundId, std::string_view pack, std::string_view name, float volume, bool loop) {
  record("playSound(" + std::to_string(soundId) + ")");
  // Unlike playMusic, a missing clip leaves the channel as it was.
  if (!packs_.has(std::string(pack), std::string(name), AssetKind::Audio)) return false;
  Channel* c = channel(soundId);
  if (!c) {
    channels_.push_back({soundId, {}, 1.f, false});
    // Taken after push_back, which may move the channels.
    c = &channels_.back();
  }
  c->clip = clipName(pack, name);
  c->volume = clamp01(volume);
  c->playing = true;
  return true;
}

void NullAudio::stopSound(int soundId) {
  record("stopSound(" + std::to_string(soundId) + ")");
  if (Channel* c = channel(soundId)) c->playing = false;
}

void NullAudio::setSoundVolume(int soundId, float volume) {
  const float v = clamp01(volume);
  record("setSoundVolume(" + std::to_string(soundId) + "," + volumeText(v) + ")");
  if (Channel* c = channel(soundId)) c->volume = v;
}

bool NullAudio::soundPlaying(int soundId) const {
  const Channel* c = channel(soundId);
  // Under pauseAll this is false, while currentSound still names the clip.
  return c && c->playing && !allPaused_;
}

float NullAudio::soundVolume(int soundId) const {
  const Channel* c = channel(soundId);
  return c ? c->volume : 0.f;
}

std::string NullAudio::currentSound(int soundId) const {
  const Channel* c = channel(soundId);
  return c && c->playing ? c->clip : std::string();
}

void NullAudio::pauseAll() {
  record("pauseAll()");
  allPaused_ = true;
}

void NullAudio::resumeAll() {
  record("resumeAll()");
  allPaused_ = false;
}

}  // namespace eng
