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

// Accent colours that name-derived art picks from, in a fixed order.
inline constexpr Rgba accents[] = {primary, blue, coral, violet, teal, orange};

}  // namespace quill::gfx::palette
