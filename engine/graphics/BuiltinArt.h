#pragma once
// Built-in art: what a picture looks like when no file stands at its asset path.
// The look follows from the picture's name (keywords choose the shape, a fixed hash
// of the whole name varies the colours), so the game is playable and distinct
// before any artwork exists. Everything is generated on the CPU into a Bitmap.
#include <cstdint>
#include <string_view>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Color.h"

namespace quill::gfx {

enum class ArtKind {
  Background,  // "city/…", "months/…", "images/…", "home…", "…background…", "…bg…"
  Coin,        // "…coin…"
  Star,        // "…star…"
  Gift,        // "…gift…"
  Wheel,       // "…wheel…"
  Shuffle,     // "…shuffle…": two opposed arrows
  Search,      // "…search…", "…magnif…": a magnifying glass
  Disc,        // "…circle…", "…disc…", "…dot…", "…indicator…"
  Button,      // "…button…", "…btn…"
  Tile,        // "…tile…", "…letter…"
  Panel,       // "…panel…", "…popup…", "…frame…"
  Bar,         // "…bar…", "…progress…"
  White,       // "white", "…solid…": a flat white square (tinted by the image colour)
  Generic,     // anything else: a rounded card in a name-derived accent
};

// FNV-1a (32 bit) with a final avalanche, so neighbouring names spread apart.
// Fixed forever: saved screenshots and tests depend on it.
std::uint32_t nameHash(std::string_view name);

ArtKind classifyPicture(std::string_view name);

// The two colours of a background's gradient, top and bottom.
struct Gradient {
  Rgba top;
  Rgba bottom;
};
Gradient backgroundGradient(std::string_view name);

// The accent a button, bar or card of this name is drawn in: a colour word in the
// name ("green", "blue", "red", "purple", "teal", "orange", "gold") wins, else the
// kind's default, else the hash picks one of the palette's accents.
Rgba accentFor(std::string_view name);

// Aspect ratios are generated in buckets so a handful of textures serve every
// rectangle; the bucket is part of the cache key.
int aspectBucket(float aspect);
float bucketAspect(int bucket);

// Generates the picture at about `longSide` pixels on its longer side, for an
// element whose width / height is `aspect`.
Bitmap generateArt(std::string_view name, float aspect, int longSide = 256);

}  // namespace quill::gfx
