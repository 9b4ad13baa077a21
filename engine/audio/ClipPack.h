#pragma once
// Synthesised clips made at build time: tools/bake synthesises every clip the game's sound
// component names into bakedDir()/clips.pack, so a start does not spend its first frames
// on the music loop. A name not in the pack is synthesised when first asked for.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Pack.h"
#include "engine/audio/AudioBackend.h"

namespace quill::audio {

// Identifies the synthesiser of this build; a pack made by another build is not used.
std::string clipStamp();
std::vector<std::uint8_t> encodeClip(const Samples& samples);
std::optional<Samples> decodeClip(std::span<const std::uint8_t> blob);
// The clip pack, opened on first use (null when there is none for this build).
const Pack* bakedClips();
// The clip from the pack, or synthesised now (synth::forClipName).
Samples bakedOrSynthesised(std::string_view name);

}  // namespace quill::audio
