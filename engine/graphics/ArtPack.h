#pragma once
// Built-in art made at build time: tools/bake paints every picture the game's scenes name
// (at the aspect buckets they are shown at) into bakedDir()/art.pack, so a start copies
// pixels instead of painting them. Pictures not in the pack (a city's background, shown
// one at a time) are painted when first shown.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Pack.h"
#include "engine/graphics/Bitmap.h"

namespace quill::gfx {

// Identifies the painters of this build; a pack made by another build is not used.
std::string artStamp();
// The key of a picture at an aspect bucket (see pictureBucket in BuiltinArt.h).
std::string packedArtName(std::string_view picture, int bucket);
std::vector<std::uint8_t> encodeArt(const Bitmap& bitmap);
std::optional<Bitmap> decodeArt(std::span<const std::uint8_t> blob);
// The art pack, opened on first use (null when there is none for this build).
const Pack* bakedArt();
// The picture from the pack, or painted now.
Bitmap bakedOrPainted(std::string_view picture, int bucket);

}  // namespace quill::gfx
