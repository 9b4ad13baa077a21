// SDL2_mixer in a browser: a page loads no shared libraries, so the library is linked into
// it and its functions are simply there.
#include "engine/sdl/MixerLibrary.h"

namespace quill::sdl {

const MixerLibrary* mixerLibrary() {
  static const MixerLibrary api{&::Mix_Init,        &::Mix_Quit,      &::Mix_OpenAudio,    &::Mix_CloseAudio,
                                &::Mix_QuerySpec,   &::Mix_AllocateChannels, &::Mix_LoadWAV_RW, &::Mix_FreeChunk,
                                &::Mix_PlayChannel, &::Mix_HaltChannel, &::Mix_Playing,     &::Mix_Volume};
  return &api;
}

}  // namespace quill::sdl
