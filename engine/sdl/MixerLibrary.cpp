#include "engine/sdl/MixerLibrary.h"

#include <SDL.h>

#include <string>

namespace quill::sdl {

namespace {

template <typename Fn>
bool bind(void* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(SDL_LoadFunction(library, name));
  return fn != nullptr;
}

const MixerLibrary* load() {
  static MixerLibrary api{};
  void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
  if (!library) return nullptr;
  const bool complete = bind(library, "Mix_Init", api.init) && bind(library, "Mix_Quit", api.quit) &&
                        bind(library, "Mix_OpenAudio", api.openAudio) && bind(library, "Mix_CloseAudio", api.closeAudio) &&
                        bind(library, "Mix_QuerySpec", api.querySpec) &&
                        bind(library, "Mix_AllocateChannels", api.allocateChannels) &&
                        bind(library, "Mix_LoadWAV_RW", api.loadWavRw) && bind(library, "Mix_FreeChunk", api.freeChunk) &&
                        bind(library, "Mix_PlayChannel", api.playChannel) && bind(library, "Mix_HaltChannel", api.haltChannel) &&
                        bind(library, "Mix_Playing", api.playing) && bind(library, "Mix_Volume", api.volume);
  if (!complete) {
    const std::string missing = SDL_GetError();
    SDL_UnloadObject(library);
    SDL_SetError("%s", missing.c_str());
    return nullptr;
  }
  return &api;  // stays loaded: its audio thread and chunks live until the process ends
}

}  // namespace

const MixerLibrary* mixerLibrary() {
  static const MixerLibrary* api = load();
  return api;
}

}  // namespace quill::sdl
