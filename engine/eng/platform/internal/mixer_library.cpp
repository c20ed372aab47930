#include "eng/platform/internal/mixer_library.hpp"

#include "eng/platform/shared_library.hpp"

namespace eng::detail {
namespace {

#ifdef __EMSCRIPTEN__
// A browser has no loader: the browser build links SDL_mixer into the program, and the
// table points at its functions.
bool load(MixerLibrary& m) {
  m = MixerLibrary{&Mix_Init, &Mix_Quit, &Mix_OpenAudio, &Mix_CloseAudio, &Mix_AllocateChannels,
                   &Mix_LoadWAV_RW, &Mix_LoadMUS_RW, &Mix_FreeChunk, &Mix_FreeMusic,
                   &Mix_PlayChannelTimed, &Mix_HaltChannel, &Mix_Volume, &Mix_Playing, &Mix_Paused,
                   &Mix_Pause, &Mix_Resume, &Mix_PlayMusic, &Mix_HaltMusic, &Mix_PauseMusic,
                   &Mix_ResumeMusic, &Mix_PlayingMusic, &Mix_PausedMusic, &Mix_VolumeMusic};
  return true;
}
#else
// Debian's run-time name of SDL_mixer 2 (the one the headers belong to).
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

bool load(MixerLibrary& m) {
  void* lib = openSharedLibrary(kLibraryName);
  const auto find = [lib](const char* name, auto& slot) { return findFunction(lib, name, kLibraryName, slot); };
  if (!lib) return false;
  const bool all = find("Mix_Init", m.Init) && find("Mix_Quit", m.Quit) &&
                   find("Mix_OpenAudio", m.OpenAudio) && find("Mix_CloseAudio", m.CloseAudio) &&
                   find("Mix_AllocateChannels", m.AllocateChannels) &&
                   find("Mix_LoadWAV_RW", m.LoadWAV_RW) && find("Mix_LoadMUS_RW", m.LoadMUS_RW) &&
                   find("Mix_FreeChunk", m.FreeChunk) && find("Mix_FreeMusic", m.FreeMusic) &&
                   find("Mix_PlayChannelTimed", m.PlayChannelTimed) &&
                   find("Mix_HaltChannel", m.HaltChannel) && find("Mix_Volume", m.Volume) &&
                   find("Mix_Playing", m.Playing) && find("Mix_Paused", m.Paused) &&
                   find("Mix_Pause", m.Pause) && find("Mix_Resume", m.Resume) &&
                   find("Mix_PlayMusic", m.PlayMusic) && find("Mix_HaltMusic", m.HaltMusic) &&
                   find("Mix_PauseMusic", m.PauseMusic) && find("Mix_ResumeMusic", m.ResumeMusic) &&
                   find("Mix_PlayingMusic", m.PlayingMusic) && find("Mix_PausedMusic", m.PausedMusic) &&
                   find("Mix_VolumeMusic", m.VolumeMusic);
  // The library stays loaded for the rest of the run: the mixer's audio thread may still
  // be in it, and a second device reuses it.
  return all;
}
#endif

}  // namespace

const MixerLibrary* mixerLibrary() {
  static MixerLibrary table;
  static const bool loaded = load(table);
  return loaded ? &table : nullptr;
}

}  // namespace eng::detail
