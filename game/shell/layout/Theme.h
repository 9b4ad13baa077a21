#pragma once
// The main scene's look in one place: colours, fonts and picture names that several
// panels share. Positions and sizes stay with the panel that owns them.
#include "engine/Math.h"
#include "engine/graphics/Palette.h"

namespace quill::game::layout {

inline Color rgba(gfx::Rgba c, float alpha = 1.0f) {
  return Color::rgb8(c.r, c.g, c.b, static_cast<int>(static_cast<float>(c.a) * alpha));
}

namespace theme {
inline const Color textDark = rgba(gfx::palette::textDark);
inline const Color textLight = rgba(gfx::palette::textLight);
inline const Color textMuted = rgba(gfx::palette::textMuted);
inline const Color accent = rgba(gfx::palette::primary);
inline const Color gold = rgba(gfx::palette::gold);
inline const Color goldDark = rgba(gfx::palette::goldDark);
inline const Color goldLight = rgba(gfx::palette::goldLight);
inline const Color violet = rgba(gfx::palette::violet);
inline const Color coral = rgba(gfx::palette::coral);
inline const Color dim = Color{0.04f, 0.05f, 0.12f, 0.72f};  // behind modal panels
inline const Color topBarShade = Color{0.05f, 0.06f, 0.16f, 0.35f};
inline const Color cardText = rgba(gfx::palette::textDark);
// The board tile's letter colour while unsolved: RGB (26, 26, 26).
inline const Color tileLetter = Color::rgb8(26, 26, 26);

inline constexpr const char* bold = "bold";
inline constexpr const char* regular = "";

// Picture names of the built-in art.
inline constexpr const char* coin = "coin";
inline constexpr const char* star = "star";
inline constexpr const char* card = "panel";
inline constexpr const char* buttonGreen = "button_green";
inline constexpr const char* buttonBlue = "button_blue";
inline constexpr const char* buttonOrange = "button_orange";
inline constexpr const char* buttonPurple = "button_purple";
inline constexpr const char* buttonRed = "button_red";
inline constexpr const char* roundButton = "circle_white";
inline constexpr const char* solid = "white";
inline constexpr const char* glow = "images/glow";
inline constexpr const char* badge = "images/hint_badge";
inline constexpr const char* ribbon = "images/ribbon_purple";
}  // namespace theme

}  // namespace quill::game::layout
