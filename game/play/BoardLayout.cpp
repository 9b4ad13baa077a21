#include "game/play/BoardLayout.h"

#include <algorithm>
#include <stdexcept>

namespace quill::play {

float densityFromDpi(float dpi) {
  if (dpi < 165) return 1.0f;
  if (dpi < 245) return 1.5f;
  if (dpi < 325) return 2.0f;
  if (dpi < 485) return 3.0f;
  return 4.0f;
}

float canvasWidthFor(float screenWidth, float screenHeight) { return kCanvasHeight * screenWidth / screenHeight; }

float bannerReserve(float dpi, float canvasScaleFactor, bool adInitialised, bool tablet) {
  const float units = adInitialised && tablet ? 90.0f : 50.0f;
  return densityFromDpi(dpi) * units / canvasScaleFactor;
}

BoardLayout computeBoardLayout(const LayoutInput& in) {
  if (in.rows < 1 || in.columns < 1) throw std::invalid_argument("board layout needs at least one row and one column");
  if (!(in.canvasScaleFactor > 0)) throw std::invalid_argument("board layout needs a positive canvas scale factor");

  BoardLayout out;
  out.bannerHeight = bannerReserve(in.dpi, in.canvasScaleFactor, in.adInitialised, in.tablet);
  if (in.userlevelno >= in.noAdsLevel) {
    out.a = out.bannerHeight;
    out.b = 20.0f;
  } else {
    out.bannerHeight = 0;
  }
  out.bottomOffset = out.a + out.b;

  const auto rows = static_cast<float>(in.rows);
  const auto columns = static_cast<float>(in.columns);
  const float byHeight = (kBoardAreaHeight - out.a - out.b - (kCellSpacing * rows - kCellSpacing)) / rows;
  const float byWidth = (in.canvasWidth - kBoardSideMargins - (kCellSpacing * columns - kCellSpacing)) / columns;
  out.buttonwidth = std::min(std::min(byHeight, byWidth), kMaxCellSize);

  out.boardSize = {columns * out.buttonwidth + kCellSpacing * columns - kCellSpacing,
                   rows * out.buttonwidth + kCellSpacing * rows - kCellSpacing};
  out.boardPosition = {in.boardWorldX, (kCanvasHeight - out.a - out.b) * 0.5f - 200.0f - out.boardSize.y * 0.5f, 0.0f};
  out.gridCellSize = {out.buttonwidth, out.buttonwidth};
  return out;
}

}  // namespace quill::play
