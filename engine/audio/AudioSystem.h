#pragma once
// The process-wide sound device and clip library. The app installs the desktop
// backend at start; until then (and in tests) a silent backend stands in.
#include <map>
#include <string>
#include <string_view>

#include "engine/Assets.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayer.h"

namespace quill::audio {

// Clips by asset path: the sound file when one exists (AssetKind::Sound), else a
// synthesised stand-in chosen by the name. Each clip is loaded once.
class ClipLibrary {
 public:
  ClipLibrary(AudioBackend& backend, const AssetStore& assets) : backend_(backend), assets_(assets) {}
  AudioClip get(std::string_view name);
  // Synthesises every clip name given now, so the first play does not stall a frame.
  void preload(std::initializer_list<std::string_view> names);
  size_t size() const { return clips_.size(); }

 private:
  AudioBackend& backend_;
  const AssetStore& assets_;
  std::map<std::string, AudioClip, std::less<>> clips_;
};

AudioBackend& backend();
ClipLibrary& clips();

// Installs a backend and the asset store clips come from; both must outlive their
// use (the app owns them). Null restores the silent default. Clips loaded before are dropped.
void install(AudioBackend* backend, const AssetStore* assets);

}  // namespace quill::audio
