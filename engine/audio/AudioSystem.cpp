/*
 * Resolves clip names to loaded clips and holds the one device and library the process shares. A
 * name is looked up in the cache, then as a sound file, then in the baked or synthesised sounds.
 */
#include "engine/audio/AudioSystem.h"

#include <memory>

#include "engine/Log.h"
#include "engine/audio/ClipPack.h"

namespace quill::audio {

AudioClip ClipLibrary::get(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  AudioClip clip{std::string(name), -1, 0};
  if (auto file = assets_.find(name, AssetKind::Sound)) {
    clip.id = backend_.loadFile(*file);
    if (clip.id < 0) log::warning("sound file {} could not be read; using a built-in sound", file->string());
  }
  if (clip.id < 0) clip.id = backend_.loadSamples(bakedOrSynthesised(name));
  clip.seconds = backend_.clipSeconds(clip.id);
  // Stored even if loading gave no id, so a name is not loaded again until install builds a new
  // library.
  clips_.emplace(std::string(name), clip);
  return clip;
}

void ClipLibrary::preload(std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) get(n);
}

namespace {

// Member order matters: backend and clips refer to the two members above them, which must be built
// first and destroyed last.
struct State {
  SilentAudioBackend silent;
  AssetStore defaultAssets;
  AudioBackend* backend = &silent;
  std::unique_ptr<ClipLibrary> clips = std::make_unique<ClipLibrary>(silent, defaultAssets);
};

State& state() {
  static State s;
  return s;
}

}  // namespace

AudioBackend& backend() { return *state().backend; }
ClipLibrary& clips() { return *state().clips; }

void install(AudioBackend* newBackend, const AssetStore* assets) {
  State& s = state();
  s.backend = newBackend ? newBackend : &s.silent;
  // Clip ids mean something only to the backend that issued them, so the cache is replaced
  // together with it.
  s.clips = std::make_unique<ClipLibrary>(*s.backend, assets ? *assets : s.defaultAssets);
}

}  // namespace quill::audio
