#pragma once
// Built-in art: what a picture looks like when no file stands at its asset path.
// The look follows from the picture's name (keywords choose the shape, a fixed hash
// of the whole name varies the colours), so the game is playable and distinct
// before any artwork exists. Everything is generated on the CPU into a Bitmap.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/Color.h"

namespace quill::gfx {

enum class ArtKind {
  Background,  // "city/…" (a skyline scene), "months/…" (a season), other "images/…",
               // "home…", "…background…", "…bg…" (a gradient with soft light circles)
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

  // "icons/" followed by a keyword: square, on transparent. Glyphs are white so a tint
  // or a colour word ("icons/close_red") colours them; the others are drawn in colour.
  Hand,          // "hand": a cartoon hand pointing up-left (skin, soft outline)
  ArrowHint,     // "arrow": a bullseye struck by an arrow (colour)
  Bucket,        // "bucket", "pail", "kova": a pail with letter tiles (colour)
  Settings,      // "setting", "gear": a gear
  Back,          // "back": a left chevron
  Close,         // "close", "cross": an X
  Lock,          // "lock": a padlock
  Trophy,        // "trophy", "cup": a gold cup
  Music,         // "music", "note": two beamed notes
  Sound,         // "sound", "speaker": a speaker with waves
  Notification,  // "notification", "bell": a bell
  Privacy,       // "privacy", "shield": a shield with a keyhole
  Video,         // "video", "film", "play": a play triangle on a film badge (colour)
  HomeIcon,      // "home", "house": a house
  Share,         // "share", "chat": a green chat bubble (colour)
  Calendar,      // "calendar": a calendar sheet
  Globe,         // "globe", "language": a globe with its meridian and parallels
  Check,         // "check", "tick": a check mark

  // "images/" followed by a keyword; any other "images/…" name is a background.
  Glow,           // "glow", "sunburst", "rays": soft gold rays on transparent
  SwitchOn,       // "switch", "toggle": a green pill, knob right
  SwitchOff,      // "switch…off": a grey pill, knob left
  ShinyStar,      // "star": a gold star ("images/rate_star_full", "images/daily_star_full")
  StarOutline,    // "star" with "empty", "bos" or "outline": the star's outline
  Logo,           // "logo", "emblem": the game's emblem, an open book and a quill
  Badge,          // "badge": a small red disc for counts
  Ribbon,         // "ribbon", "banner": a title ribbon in the name's accent
  DayCell,        // "number_back": a soft rounded calendar cell
  DayCellActive,  // "number_back…active": the cell highlighted in gold and violet
};

// FNV-1a (32 bit) with a final avalanche, so neighbouring names spread apart.
// Fixed forever: saved screenshots and tests depend on it.
std::uint32_t nameHash(std::string_view name);

ArtKind classifyPicture(std::string_view name);

// The proportions the built-in picture keeps whatever the element's rectangle (1 for
// icons, a pill's for switches); none when it follows the element.
std::optional<float> naturalAspect(std::string_view name);

// The two colours of a background's gradient, top and bottom (for a city or month
// scene, its sky's top and horizon).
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
// The bucket a picture is painted at for an element of this aspect: 0 for art that keeps
// its own proportions (naturalAspect), else the element's.
int pictureBucket(std::string_view name, float aspect);
// Changes whenever the painters are built anew (part of the art pack's stamp).
const char* builtinArtStamp();

// Generates the picture at about `longSide` pixels on its longer side, for an
// element whose width / height is `aspect`.
Bitmap generateArt(std::string_view name, float aspect, int longSide = 256);

}  // namespace quill::gfx
