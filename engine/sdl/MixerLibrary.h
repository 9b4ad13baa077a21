#pragma once
// SDL2_mixer, loaded when the sound device is opened rather than when the program starts:
// the library and the codecs it links (some thirty shared libraries: FluidSynth, PulseAudio,
// JACK, FLAC, Opus, MPEG) cost a few milliseconds of every start before main, and the
// device is opened on a worker after the first frame anyway.
#include <SDL_mixer.h>

namespace quill::sdl {

struct MixerLibrary {
  decltype(&::Mix_Init) init;
  decltype(&::Mix_Quit) quit;
  decltype(&::Mix_OpenAudio) openAudio;
  decltype(&::Mix_CloseAudio) closeAudio;
  decltype(&::Mix_QuerySpec) querySpec;
  decltype(&::Mix_AllocateChannels) allocateChannels;
  decltype(&::Mix_LoadWAV_RW) loadWavRw;
  decltype(&::Mix_FreeChunk) freeChunk;
  decltype(&::Mix_PlayChannel) playChannel;
  decltype(&::Mix_HaltChannel) haltChannel;
  decltype(&::Mix_Playing) playing;
  decltype(&::Mix_Volume) volume;
};

// The library's functions, loaded on first use (thread-safe); null when it cannot be loaded
// (the reason is then in SDL_GetError()).
const MixerLibrary* mixerLibrary();

}  // namespace quill::sdl
