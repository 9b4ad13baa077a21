#pragma once
// Sizing and placing the board, in canvas units on a canvas 2340 units high. The board
// gets the space above the wheel: 1250 units high minus the banner reserve, and the
// canvas width minus 20-unit margins, with 5-unit gaps between cells.
namespace quill::play {

inline constexpr float kCanvasHeight = 2340.0f;
inline constexpr float kBoardAreaHeight = 1250.0f;
inline constexpr float kBoardSideMargins = 40.0f;
inline constexpr float kCellSpacing = 5.0f;
inline constexpr float kMaxCellSize = 300.0f;

struct LayoutInput {
  int rows = 0;
  int columns = 0;
  float canvasWidth = 0;        // canvasWidthFor(screen)
  float dpi = 0;
  float canvasScaleFactor = 1;  // the canvas's scale factor (> 0)
  int userlevelno = 1;          // the player's normal level, also during a daily puzzle
  int noAdsLevel = 0;           // the banner's first level (the game's numbers)
  bool adInitialised = false;
  bool tablet = false;
  float boardWorldX = 0;        // x of the board panel's current world position
};

struct Vec2f {
  float x = 0, y = 0;
  friend bool operator==(const Vec2f&, const Vec2f&) = default;
};
struct Vec3f {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3f&, const Vec3f&) = default;
};

struct BoardLayout {
  float bannerHeight = 0;  // `bannerHeight`: 0 below noAdsLevel
  float a = 0;             // banner reserve in use
  float b = 0;             // gap above the banner
  float bottomOffset = 0;  // bottom edge of the game page and the overlay panel: a + b
  float buttonwidth = 0;   // `buttonwidth`: the cell size
  Vec2f boardSize;         // `WordBoardPanel` size
  Vec3f boardPosition;     // `WordBoardPanel` local position (x kept from its world x)
  Vec2f gridCellSize;      // `LettersPanel` cell size
  float spacing = kCellSpacing;
};

// Screen density: 1 below 165 dpi, 1.5 below 245, 2 below 325, 3 below 485, else 4.
float densityFromDpi(float dpi);

// Width of the 2340-unit-high canvas on a screen of the given pixel size.
float canvasWidthFor(float screenWidth, float screenHeight);

// Banner height before the level rule: density x 50 / scale, or x 90 on an initialised
// tablet.
float bannerReserve(float dpi, float canvasScaleFactor, bool adInitialised, bool tablet);

// Throws std::invalid_argument for rows or columns below 1 or a scale factor not above 0.
BoardLayout computeBoardLayout(const LayoutInput& in);

}  // namespace quill::play
