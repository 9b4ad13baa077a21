#pragma once
// The painters behind generateArt for icons, badges and scenes. Each paints into a
// transparent bitmap of the size generateArt chose.
#include <string_view>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/BuiltinArt.h"

namespace quill::gfx::art {

// Icons ("icons/…"): `colour` is the glyph's colour (white unless the name has a colour
// word) or the accent of a coloured icon.
void paintIcon(Bitmap& bmp, ArtKind kind, Rgba colour);

// Badges and controls ("images/…" keywords): `accent` colours the ribbon.
void paintBadge(Bitmap& bmp, ArtKind kind, Rgba accent);

// "city/<picture>" and "city/thumb/<picture>": a skyline under a sky of the city's
// time of day. The same picture name gives the same scene at every aspect.
void paintCity(Bitmap& bmp, std::string_view picture);
Gradient citySky(std::string_view picture);

// "months/01" … "months/12": a seasonal landscape.
void paintMonth(Bitmap& bmp, int month);
Gradient monthSky(int month);

}  // namespace quill::gfx::art
