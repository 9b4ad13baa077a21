#include <gtest/gtest.h>

#include "game/play/BoardLayout.h"

namespace quill::play {
namespace {

LayoutInput phone(int rows, int columns, int level = 5) {
  LayoutInput in;
  in.rows = rows;
  in.columns = columns;
  in.canvasWidth = canvasWidthFor(1080, 2340);
  in.dpi = 420;  // density 3
  in.canvasScaleFactor = 1;
  in.userlevelno = level;
  in.noAdsLevel = 12;
  in.boardWorldX = 0.25f;
  return in;
}

TEST(BoardLayout, DensityBands) {
  const std::pair<float, float> bands[] = {{100, 1},   {164.9f, 1}, {165, 1.5f}, {244, 1.5f}, {245, 2},
                                           {324, 2},   {325, 3},    {484, 3},    {485, 4},    {640, 4}};
  for (auto [dpi, density] : bands) EXPECT_EQ(densityFromDpi(dpi), density) << dpi;
}

TEST(BoardLayout, PhoneWidthDecidesTheCellSize) {
  const BoardLayout out = computeBoardLayout(phone(7, 7));
  EXPECT_NEAR(out.buttonwidth, (1080.0f - 40 - 30) / 7, 1e-3);  // ~144.3
  EXPECT_NEAR(out.buttonwidth, 144.3f, 0.05f);
  EXPECT_EQ(out.gridCellSize, (Vec2f{out.buttonwidth, out.buttonwidth}));
  EXPECT_NEAR(out.boardSize.x, 7 * out.buttonwidth + 30, 1e-3);
  EXPECT_NEAR(out.boardSize.y, 7 * out.buttonwidth + 30, 1e-3);
  EXPECT_FLOAT_EQ(out.boardPosition.x, 0.25f);
  EXPECT_NEAR(out.boardPosition.y, 2340 * 0.5f - 200 - out.boardSize.y * 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(out.boardPosition.z, 0);
  EXPECT_FLOAT_EQ(out.spacing, 5);
}

TEST(BoardLayout, TabletHeightDecidesTheCellSize) {
  LayoutInput in = phone(7, 7);
  in.canvasWidth = canvasWidthFor(1536, 2048);
  EXPECT_NEAR(in.canvasWidth, 1755, 1e-3);
  const BoardLayout out = computeBoardLayout(in);
  EXPECT_NEAR(out.buttonwidth, (1250.0f - 30) / 7, 1e-3);  // ~174.3
}

TEST(BoardLayout, SmallGridIsCappedAt300) {
  const BoardLayout out = computeBoardLayout(phone(2, 2));
  EXPECT_FLOAT_EQ(out.buttonwidth, 300);
  EXPECT_FLOAT_EQ(out.boardSize.x, 605);
  EXPECT_FLOAT_EQ(out.boardSize.y, 605);
}

TEST(BoardLayout, BannerIsReservedFromLevel12) {
  const BoardLayout below = computeBoardLayout(phone(7, 7, 11));
  EXPECT_FLOAT_EQ(below.bannerHeight, 0);
  EXPECT_FLOAT_EQ(below.a, 0);
  EXPECT_FLOAT_EQ(below.b, 0);
  EXPECT_FLOAT_EQ(below.bottomOffset, 0);

  LayoutInput in = phone(7, 7, 12);
  in.canvasScaleFactor = 0.5f;
  const BoardLayout at = computeBoardLayout(in);
  EXPECT_FLOAT_EQ(at.bannerHeight, 3 * 50 / 0.5f);
  EXPECT_FLOAT_EQ(at.a, 300);
  EXPECT_FLOAT_EQ(at.b, 20);
  EXPECT_FLOAT_EQ(at.bottomOffset, 320);
  // The reserve shrinks the height rule and lowers the board's centre.
  in.rows = 9;
  const BoardLayout tall = computeBoardLayout(in);
  EXPECT_NEAR(tall.buttonwidth, (1250.0f - 320 - 40) / 9, 1e-3);
  EXPECT_NEAR(tall.boardPosition.y, (2340 - 320) * 0.5f - 200 - tall.boardSize.y * 0.5f, 1e-3);
}

TEST(BoardLayout, InitialisedTabletReservesMoreForTheBanner) {
  EXPECT_FLOAT_EQ(bannerReserve(300, 1, true, true), 2 * 90);
  EXPECT_FLOAT_EQ(bannerReserve(300, 1, false, true), 2 * 50);
  EXPECT_FLOAT_EQ(bannerReserve(300, 1, true, false), 2 * 50);
  EXPECT_FLOAT_EQ(bannerReserve(100, 2, false, false), 25);
}

TEST(BoardLayout, RejectsDegenerateInput) {
  EXPECT_THROW(computeBoardLayout(phone(0, 3)), std::invalid_argument);
  LayoutInput in = phone(3, 3);
  in.canvasScaleFactor = 0;
  EXPECT_THROW(computeBoardLayout(in), std::invalid_argument);
}

}  // namespace
}  // namespace quill::play
