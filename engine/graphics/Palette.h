#pragma once
// The one palette of the built-in look: flat, warm and high-contrast on phone screens.
// Built-in art, the demo scene and default text colours all take their colours from here,
// so changing the look means changing this file only.
#include "engine/graphics/Color.h"

namespace quill::gfx::palette {

// Backgrounds: a deep night-blue family behind everything.
inline constexpr Rgba backgroundTop = Rgba::hex(0x3A4E8C);
inline constexpr Rgba backgroundBottom = Rgba::hex(0x1B2444);

// Surfaces: tiles, panels, the wheel disc.
inline constexpr Rgba surface = Rgba::hex(0xFFFFFF);
inline constexpr Rgba surfaceShade = Rgba::hex(0xE3E8F2);
inline constexpr Rgba surfaceEdge = Rgba::hex(0xC5CCDC);
inline constexpr Rgba shadow = Rgba::hex(0x0B1024, 90);

// Accents. `primary` is the game's pack green (118, 183, 29).
inline constexpr Rgba primary = Rgba::hex(0x76B71D);
inline constexpr Rgba primaryDark = Rgba::hex(0x5A9113);
inline constexpr Rgba blue = Rgba::hex(0x4C8DFF);
inline constexpr Rgba coral = Rgba::hex(0xFF6B6B);
inline constexpr Rgba violet = Rgba::hex(0x8E6CFF);
inline constexpr Rgba teal = Rgba::hex(0x2EC4B6);
inline constexpr Rgba orange = Rgba::hex(0xFF9F1C);

// Rewards.
inline constexpr Rgba gold = Rgba::hex(0xFFC83D);
inline constexpr Rgba goldDark = Rgba::hex(0xE09A00);
inline constexpr Rgba goldLight = Rgba::hex(0xFFE89A);

// Text.
inline constexpr Rgba textDark = Rgba::hex(0x2B2D42);
inline constexpr Rgba textLight = Rgba::hex(0xFFFFFF);
inline constexpr Rgba textMuted = Rgba::hex(0x8A93A8);

// Icons and badges.
inline constexpr Rgba chatGreen = Rgba::hex(0x2FC366);  // the share bubble
inline constexpr Rgba skin = Rgba::hex(0xFFD7B5);       // the tutorial hand
inline constexpr Rgba skinShade = Rgba::hex(0xF4B98E);
inline constexpr Rgba skinLine = Rgba::hex(0xB86F47);
inline constexpr Rgba violetDeep = Rgba::hex(0x4B2FA8);
inline constexpr Rgba switchOff = Rgba::hex(0xB4BCCD);
inline constexpr Rgba glyphShadow = Rgba::hex(0x101436, 70);  // under white glyphs

// Scenes: lit windows, snow, blossom and autumn leaves.
inline constexpr Rgba windowLight = Rgba::hex(0xFFD98A);
inline constexpr Rgba snow = Rgba::hex(0xF5F9FF);
inline constexpr Rgba blossom = Rgba::hex(0xF9A8C9);
inline constexpr Rgba leafRed = Rgba::hex(0xE0533A);
inline constexpr Rgba leafAmber = Rgba::hex(0xF2A03D);

// A city's sky at one time of day, top to horizon, and the deepest tone of its skyline
// (nearer layers lean further from the horizon colour towards it).
struct Sky {
  Rgba top, middle, horizon, land;
};
inline constexpr Sky dawn{Rgba::hex(0x5573BA), Rgba::hex(0xC290B0), Rgba::hex(0xF9C69C), Rgba::hex(0x3D3566)};
inline constexpr Sky day{Rgba::hex(0x2A66BE), Rgba::hex(0x5D9CDB), Rgba::hex(0xAAD6F0), Rgba::hex(0x1F3F6E)};
inline constexpr Sky sunset{Rgba::hex(0x3A3A8C), Rgba::hex(0xD9607A), Rgba::hex(0xFFB35E), Rgba::hex(0x2B1640)};
inline constexpr Sky dusk{Rgba::hex(0x17204F), Rgba::hex(0x3F3C86), Rgba::hex(0xC9789E), Rgba::hex(0x120E2C)};
inline constexpr Sky night{Rgba::hex(0x0D1536), Rgba::hex(0x1E2D66), Rgba::hex(0x3E5294), Rgba::hex(0x070A1C)};

// Accent colours that name-derived art picks from, in a fixed order.
inline constexpr Rgba accents[] = {primary, blue, coral, violet, teal, orange};

}  // namespace quill::gfx::palette
