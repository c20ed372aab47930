// SDL_mixer, loaded when a sound device is first opened instead of with the program: the
// library pulls in a dozen codec libraries (MIDI, MOD, MP3, FLAC, Opus, Vorbis) that a
// headless run, which never opens a device, has no use for. One table of the functions
// the mixer device calls, with SDL_mixer's own signatures.
// Not supported: SDL_mixer 1.x, mixer functions beyond those listed.
#pragma once
#include <SDL_mixer.h>

namespace eng::detail {

struct MixerLibrary {
  int (*Init)(int flags);
  void (*Quit)();
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize);
  void (*CloseAudio)();
  int (*AllocateChannels)(int numchans);
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freesrc);
  Mix_Music* (*LoadMUS_RW)(SDL_RWops* src, int freesrc);
  void (*FreeChunk)(Mix_Chunk* chunk);
  void (*FreeMusic)(Mix_Music* music);
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int (*HaltChannel)(int channel);
  int (*Volume)(int channel, int volume);
  int (*Playing)(int channel);
  int (*Paused)(int channel);
  void (*Pause)(int channel);
  void (*Resume)(int channel);
  int (*PlayMusic)(Mix_Music* music, int loops);
  int (*HaltMusic)();
  void (*PauseMusic)();
  void (*ResumeMusic)();
  int (*PlayingMusic)();
  int (*PausedMusic)();
  int (*VolumeMusic)(int volume);
};

// The table, loading the library on the first call; null (the reason logged as a
// warning) when it or one of its functions cannot be found. Stays loaded once loaded.
const MixerLibrary* mixerLibrary();

}  // namespace eng::detail
