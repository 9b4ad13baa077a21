/*
 * Checks the pictures that are drawn from a name: that the name selects the right kind, that the
 * same name gives the same pixels, and that the result looks as it should. Looks are tested
 * through numbers: small helpers reduce bitmaps to mean differences, mean colours and luminance,
 * which are held against thresholds. generateArt takes the name, a width-to-height ratio and,
 * optionally, a size in pixels. The lists of icon and city names are shared between tests, so a
 * name added there must pass several of them.
 */
#include "engine/graphics/BuiltinArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace quill::gfx {
namespace {

// Sums the differences of the three colour channels, from 0 for equal colours to 765 for black
// against white. Alpha is left out, so two pixels that differ only in opacity count as equal.
int colourDistance(Rgba a, Rgba b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Mean absolute channel difference of two bitmaps of the same size.
double meanDifference(const Bitmap& a, const Bitmap& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) sum += colourDistance(a.pixels[i], b.pixels[i]);
  // Dividing by the pixel count and then by three channels gives a value from 0 to 255: if every
  // channel is off by 30, each pixel adds 90 and the result is 30.
  return sum / static_cast<double>(a.pixels.size()) / 3.0;
}

// Mean relative luminance (sRGB) of the rows [y0, y1).
double meanLuminance(const Bitmap& b, int y0, int y1) {
  // Undoes the sRGB curve, since luminance has to be averaged in linear light. Values up to
  // 0.04045 lie on the straight part; 128 gives 0.502 and takes the power branch to about 0.216,
  // far below half.
  auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < b.width; ++x) {
      const Rgba p = b.at(x, y);
      sum += 0.2126 * linear(p.r) + 0.7152 * linear(p.g) + 0.0722 * linear(p.b);
    }
  // The weights add up to 1, so a white band gives 1 and a black one 0. The band must hold at
  // least one row, or this divides by zero.
  return sum / (static_cast<double>(y1 - y0) * b.width);
}

// Averages the stored channel values over the rows [y0, y1), without the conversion to linear
// light that meanLuminance makes. Fractions are cut off, so a mean of 199.9 counts as 199 against
// a threshold, and the result is marked opaque whatever the alpha of the pixels was.
Rgba meanColour(const Bitmap& b, int y0, int y1) {
  double r = 0, g = 0, bl = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < b.width; ++x) r += b.at(x, y).r, g += b.at(x, y).g, bl += b.at(x, y).b;
  const double n = static_cast<double>(y1 - y0) * b.width;
  return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(bl / n), 255};
}

// Width over height, about 0.46: a portrait screen.
constexpr float kScreenAspect = 540.0f / 1170.0f;

const char* const kIcons[] = {"icons/hand",  "icons/arrow_hint",   "icons/bucket",  "icons/settings", "icons/back",  "icons/close",
                              "icons/lock",  "icons/trophy",       "icons/music",   "icons/sound",    "icons/notification",
                              "icons/privacy", "icons/video",      "icons/home",    "icons/share",    "icons/calendar", "icons/check",
                              "icons/globe"};

TEST(BuiltinArt, NameHashIsFixedAndSpreadsNeighbours) {
  // Pinned values: art generated today must look the same in every later build.
  EXPECT_EQ(nameHash("city/paris"), nameHash("city/paris"));
  // The literal catches a change to the hash function itself. The comparison above would pass with
  // any function that gives the same answer twice in one run.
  EXPECT_EQ(nameHash("city/paris"), 327502534u);
  EXPECT_NE(nameHash("city/paris"), nameHash("city/rome"));
  EXPECT_NE(nameHash("months/01"), nameHash("months/02"));
}

TEST(BuiltinArt, ClassifiesPicturesByName) {
  const std::pair<const char*, ArtKind> cases[] = {
      {"city/paris", ArtKind::Background},   {"city/thumb/rome", ArtKind::Background}, {"months/03", ArtKind::Background},
      {"images/day", ArtKind::Background},   {"home", ArtKind::Background},            {"ui/coin", ArtKind::Coin},
      {"ui/Star_full", ArtKind::Star},       {"ui/gift", ArtKind::Gift},               {"ui/wheel", ArtKind::Wheel},
      {"ui/circle", ArtKind::Disc},          {"ui/button_blue", ArtKind::Button},      {"ui/tile", ArtKind::Tile},
      {"ui/panel", ArtKind::Panel},          {"ui/progress_fill", ArtKind::Bar},       {"white", ArtKind::White},
      {"something/else", ArtKind::Generic},
  };
  // Upper case makes no difference, as ui/Star_full shows, and a name that matches no keyword
  // falls back to Generic.
  for (const auto& [name, kind] : cases) EXPECT_EQ(classifyPicture(name), kind) << name;
}

TEST(BuiltinArt, BackgroundsAreStablePerNameAndDistinctBetweenNeighbours) {
  const Bitmap paris = generateArt("city/paris", 0.5f), parisAgain = generateArt("city/paris", 0.5f);
  const Bitmap rome = generateArt("city/rome", 0.5f);
  EXPECT_EQ(paris.pixels, parisAgain.pixels);
  // meanDifference walks both pixel arrays with one index, so a mismatch in width has to end the
  // test before it is called.
  ASSERT_EQ(paris.width, rome.width);
  EXPECT_GT(meanDifference(paris, rome), 20.0);

  // Months step evenly around the colour wheel, so consecutive months never look alike.
  for (int m = 1; m < 12; ++m) {
    char a[16], b[16];
    std::snprintf(a, sizeof a, "months/%02d", m);
    std::snprintf(b, sizeof b, "months/%02d", m + 1);
    EXPECT_GT(colourDistance(backgroundGradient(a).top, backgroundGradient(b).top), 40) << a;
  }
  // A thumbnail takes its city's colours.
  EXPECT_EQ(backgroundGradient("city/thumb/paris").top, backgroundGradient("city/paris").top);
}

TEST(BuiltinArt, ShapesFollowTheElementAndStayInsideIt) {
  const Bitmap wide = generateArt("ui/button", 3.0f);
  EXPECT_GT(wide.width, 2 * wide.height);
  // Rounded corners: the corner pixel is transparent, the centre opaque in the accent.
  EXPECT_EQ(wide.at(0, 0).a, 0);
  EXPECT_EQ(wide.at(wide.width / 2, wide.height / 3).a, 255);

  // The requested ratio of 2 is overridden for the coin, which comes out square.
  const Bitmap coin = generateArt("ui/coin", 2.0f);  // icons stay round whatever the rectangle
  EXPECT_EQ(coin.width, coin.height);
  const Rgba centre = coin.at(coin.width / 2, coin.height / 2);
  EXPECT_EQ(centre.a, 255);
  EXPECT_GT(centre.r, centre.b);  // gold, not grey

  const Bitmap white = generateArt("white", 1.0f);
  for (const Rgba& p : white.pixels) EXPECT_EQ(p, (Rgba{255, 255, 255, 255}));
}

TEST(BuiltinArt, ColourWordsChooseTheAccent) {
  EXPECT_NE(accentFor("ui/button_blue"), accentFor("ui/button_green"));
  // The colour word alone decides the accent here: a button and a bar share it when both are blue.
  EXPECT_EQ(accentFor("ui/button_blue"), accentFor("ui/bar_blue"));
}

}  // namespace
}  // namespace quill::gfx

namespace quill::gfx {
namespace {

TEST(BuiltinArt, ClassifiesIconsAndImagesByKeyword) {
  // The folder counts as well as the keyword: icons/lock is a Lock but ui/lock is Generic, and
  // icons/home is an icon while plain home is a background. Some names contain others, so the
  // longer one has to win: images/daily_number_back_active must not be taken for
  // images/daily_number_back, nor either of them for the Back icon.
  const std::pair<const char*, ArtKind> cases[] = {
      {"icons/hand", ArtKind::Hand},
      {"icons/arrow_hint", ArtKind::ArrowHint},
      {"icons/bucket", ArtKind::Bucket},
      {"icons/settings", ArtKind::Settings},
      {"icons/back", ArtKind::Back},
      {"icons/close", ArtKind::Close},
      {"icons/lock", ArtKind::Lock},
      {"icons/trophy", ArtKind::Trophy},
      {"icons/music", ArtKind::Music},
      {"icons/sound", ArtKind::Sound},
      {"icons/notification", ArtKind::Notification},
      {"icons/privacy", ArtKind::Privacy},
      {"icons/video", ArtKind::Video},
      {"icons/home", ArtKind::HomeIcon},
      {"icons/share", ArtKind::Share},
      {"icons/calendar", ArtKind::Calendar},
      {"icons/check", ArtKind::Check},
      {"icons/globe", ArtKind::Globe},
      {"icons/language", ArtKind::Globe},
      {"Icons/Close_Red", ArtKind::Close},
      {"images/glow", ArtKind::Glow},
      {"images/switch_on", ArtKind::SwitchOn},
      {"images/switch_off", ArtKind::SwitchOff},
      {"images/rate_star_full", ArtKind::ShinyStar},
      {"images/rate_star_empty", ArtKind::StarOutline},
      {"images/logo", ArtKind::Logo},
      {"images/hint_badge", ArtKind::Badge},
      {"images/ribbon", ArtKind::Ribbon},
      {"images/daily_number_back", ArtKind::DayCell},
      {"images/daily_number_back_active", ArtKind::DayCellActive},
      {"images/daily_star_full", ArtKind::ShinyStar},
      {"images/daily_star_bos", ArtKind::StarOutline},
      // Names without a new keyword keep their old kinds.
      {"images/day", ArtKind::Background},
      {"icons/shuffle", ArtKind::Shuffle},
      {"icons/coin", ArtKind::Coin},
      {"ui/lock", ArtKind::Generic},
      {"home", ArtKind::Background},
      {"homepage_bg", ArtKind::Background},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(classifyPicture(name), kind) << name;
}

TEST(BuiltinArt, IconsAndControlsKeepTheirProportions) {
  for (const char* name : kIcons) {
    // A picture with a natural aspect keeps it whatever ratio is asked for; nullopt, as for cities
    // and the ribbon, means that it follows the requested rectangle.
    EXPECT_EQ(naturalAspect(name), 1.0f) << name;
    const Bitmap b = generateArt(name, 2.5f, 64);
    EXPECT_EQ(b.width, b.height) << name;
  }
  const Bitmap pill = generateArt("images/switch_on", 1.0f, 90);
  // A ratio of 1.0 was asked for, but the switch keeps its own 1.8: 90 / 1.8 = 50.
  EXPECT_EQ(pill.width, 90);
  EXPECT_EQ(pill.height, 50);
  EXPECT_EQ(naturalAspect("city/paris"), std::nullopt);
  EXPECT_EQ(naturalAspect("images/ribbon"), std::nullopt);
  const Bitmap ribbon = generateArt("images/ribbon", 4.0f, 256);
  EXPECT_GT(ribbon.width, 3 * ribbon.height);
}

TEST(BuiltinArt, IconsStandCentredOnTransparentCorners) {
  for (const char* name : kIcons) {
    const Bitmap b = generateArt(name, 1.0f, 96);
    const int last = b.width - 1;
    // Walks three pixels inwards along the diagonal from each corner. Using last for both axes
    // relies on icons being square.
    for (int k = 0; k < 3; ++k)
      for (const auto& [x, y] : {std::pair{k, k}, {last - k, k}, {k, last - k}, {last - k, last - k}}) EXPECT_EQ(b.at(x, y).a, 0) << name;
    int opaque = 0, count = 0;
    // Looks at the middle third in both directions. At 96 pixels that is 32 to 63, or 1024 pixels,
    // of which more than 204 must be fully opaque, so an empty or badly off-centre icon fails.
    for (int y = b.height / 3; y < b.height * 2 / 3; ++y)
      for (int x = b.width / 3; x < b.width * 2 / 3; ++x) opaque += b.at(x, y).a == 255, ++count;
    EXPECT_GT(opaque, count / 5) << name;
  }
}

TEST(BuiltinArt, GlyphIconsAreWhiteUntilAColourWordTintsThem) {
  for (const char* name : {"icons/settings", "icons/back", "icons/close", "icons/lock", "icons/music", "icons/sound", "icons/notification",
                           "icons/privacy", "icons/home", "icons/calendar", "icons/check", "icons/globe"}) {
    const Bitmap b = generateArt(name, 1.0f, 64);
    int opaque = 0;
    // Partly transparent pixels, such as smoothed edges, are passed over. The count below makes
    // sure that enough solid pixels were tested, since a blank bitmap would otherwise meet the
    // colour check.
    for (const Rgba& p : b.pixels)
      if (p.a == 255) {
        ++opaque;
        EXPECT_GE(std::min({p.r, p.g, p.b}), 220) << name;
      }
    EXPECT_GT(opaque, 200) << name;
  }
  const Bitmap red = generateArt("icons/close_red", 1.0f, 64);
  const Rgba centre = red.at(32, 32);
  EXPECT_EQ(centre.a, 255);
  EXPECT_GT(centre.r, centre.g + 80);
}

TEST(BuiltinArt, SwitchesAndCalendarCellsShowTheirState) {
  // The knob sits right on a green track when on, left on a grey one when off.
  const Bitmap on = generateArt("images/switch_on", 1.8f, 180), off = generateArt("images/switch_off", 1.8f, 180);
  // On a 180 x 100 switch this samples row 45 at x = 36 and x = 144, one point on the knob and one
  // on the bare track.
  const int y = on.height * 45 / 100, left = on.width / 5, right = on.width * 4 / 5;
  EXPECT_GE(std::min({on.at(right, y).r, on.at(right, y).g, on.at(right, y).b}), 220);
  EXPECT_GT(on.at(left, y).g, on.at(left, y).r + 30);
  EXPECT_GE(std::min({off.at(left, y).r, off.at(left, y).g, off.at(left, y).b}), 220);
  const Rgba track = off.at(right, y);
  // A small spread between the strongest and weakest channel means grey, and the limit on green
  // below keeps the track darker than the knob, whose channels are at least 220.
  EXPECT_LT(std::max({track.r, track.g, track.b}) - std::min({track.r, track.g, track.b}), 40);
  EXPECT_LT(track.g, 215);

  const Bitmap past = generateArt("images/daily_number_back", 1.0f, 64), today = generateArt("images/daily_number_back_active", 1.0f, 64);
  EXPECT_GE(std::min({past.at(32, 30).r, past.at(32, 30).g, past.at(32, 30).b}), 225);
  EXPECT_GT(today.at(32, 30).r, today.at(32, 30).b + 80);  // gold
  EXPECT_GT(today.at(4, 30).b, today.at(4, 30).g + 60);    // in a violet frame
}

TEST(BuiltinArt, NewPicturesAreTheSameEveryTime) {
  const std::pair<const char*, float> cases[] = {{"icons/hand", 1.0f},         {"icons/bucket", 1.0f},       {"images/glow", 1.0f},
                                                 {"images/logo", 1.0f},        {"images/ribbon", 4.0f},      {"images/switch_off", 1.8f},
                                                 {"city/istanbul1", kScreenAspect}, {"city/thumb/kyoto", 1.5f}, {"months/04", kScreenAspect}};
  // Draws the picture twice in one run, which exposes state left over from an earlier call or an
  // unseeded random source. It does not pin the pixels to stored values.
  for (const auto& [name, aspect] : cases) EXPECT_EQ(generateArt(name, aspect).pixels, generateArt(name, aspect).pixels) << name;
}

TEST(BuiltinArt, EveryPictureCopesWithExtremeRectangles) {
  // Slivers and tiny sizes: nothing may paint outside the bitmap (the sanitizer build
  // checks every access) and every picture keeps its size rules.
  std::vector<std::string> names(std::begin(kIcons), std::end(kIcons));
  // Besides ordinary names, the list has edge cases for the name parsing: a city with no name
  // after the slash, a one-letter city, and month 00, which lies outside 1 to 12.
  for (const char* name : {"images/glow", "images/switch_on", "images/switch_off", "images/rate_star_full", "images/rate_star_empty",
                           "images/logo", "images/hint_badge", "images/ribbon", "images/daily_number_back", "images/daily_number_back_active",
                           "city/paris", "city/thumb/sanfrancisco", "city/rio1", "city/zermatt", "city/giza", "city/x", "city/",
                           "months/01", "months/07", "months/00", "home"})
    names.emplace_back(name);
  for (const std::string& name : names)
    for (const float aspect : {1.0f / 16, 0.5f, 16.0f})
      for (const int side : {4, 24}) {
        const Bitmap b = generateArt(name, aspect, side);
        // The shorter side has a floor of 4 pixels. For a picture that follows the rectangle, side
        // 24 at a ratio of 1/16 would give 24 / 16 = 1.5 by proportion alone.
        EXPECT_GE(std::min(b.width, b.height), 4) << name;
        EXPECT_EQ(b.pixels.size(), static_cast<size_t>(b.width) * b.height) << name;
      }
}

const char* const kCities[] = {"paris",    "rome",  "istanbul1", "istanbul2", "amsterdam1", "amsterdam4", "stuttgart", "genoa",
                               "bali1",    "london", "newyork",  "kyoto",     "zermatt",    "dubai",      "giza",      "osaka1",
                               "valletta", "quito", "glasgow",   "boston",    "bergen",     "graz"};

TEST(BuiltinArt, DistinctCitiesGiveDistinctPictures) {
  std::vector<Bitmap> pictures;
  // Each picture is drawn once up front, because the loops below compare it with all the others.
  for (const char* city : kCities) pictures.push_back(generateArt(std::string("city/") + city, kScreenAspect));
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_GT(meanDifference(pictures[i], pictures[j]), 5.0) << kCities[i] << " and " << kCities[j];
      // The skylines differ too, not only the skies.
      Bitmap a = pictures[i], b = pictures[j];
      // Pixels are stored row by row from the top, so this is the index where the lowest third
      // begins. Erasing up to it leaves width and height out of step with the pixel array, which
      // does no harm as meanDifference reads the array alone.
      const size_t skyline = static_cast<size_t>(a.width) * (a.height * 2 / 3);
      a.pixels.erase(a.pixels.begin(), a.pixels.begin() + static_cast<long>(skyline));
      b.pixels.erase(b.pixels.begin(), b.pixels.begin() + static_cast<long>(skyline));
      EXPECT_GT(meanDifference(a, b), 8.0) << kCities[i] << " and " << kCities[j];
    }
}

TEST(BuiltinArt, ACitysNumberedPicturesPassThroughTheDay) {
  std::vector<Rgba> skies;
  // The number at the end of a city's name selects the time of day. The sky colours of the five
  // slots are compared pair by pair, and any two must be more than 30 apart.
  for (int slot = 1; slot <= 5; ++slot) skies.push_back(backgroundGradient("city/amsterdam" + std::to_string(slot)).top);
  for (size_t i = 0; i < skies.size(); ++i)
    for (size_t j = i + 1; j < skies.size(); ++j) EXPECT_GT(colourDistance(skies[i], skies[j]), 30) << i + 1 << " and " << j + 1;
  // The top row is the gradient's top colour (up to the dither), where no sun, moon or cloud is.
  const Bitmap b = generateArt("city/amsterdam2", kScreenAspect);
  // The limit applies to the sum over three channels: a dither of 1 in each adds up to 3 and
  // passes, while 2 in each gives 6 and fails.
  EXPECT_LT(colourDistance(b.at(0, 0), backgroundGradient("city/amsterdam2").top), 6);
}

TEST(BuiltinArt, ThumbnailsDifferFromTheFullPictureOnlyInAspect) {
  for (const char* city : {"paris", "sanfrancisco", "amsterdam3", "stuttgart"}) {
    const std::string full = std::string("city/") + city, thumb = std::string("city/thumb/") + city;
    for (const float aspect : {1.5f, kScreenAspect}) {
      const Bitmap a = generateArt(full, aspect), b = generateArt(thumb, aspect);
      ASSERT_EQ(a.width, b.width) << city;
      // Equality is exact, so the thumb part of the name may not influence any random detail or
      // colour, only be skipped when the city is looked up.
      EXPECT_EQ(a.pixels, b.pixels) << city << " at " << aspect;
    }
    const Bitmap wide = generateArt(thumb, 1.5f);
    EXPECT_GT(wide.width, wide.height);
  }
}

TEST(BuiltinArt, BackgroundsKeepWhiteTextReadableAbove) {
  // White text over the upper 60 % keeps a contrast of at least 2:1 against the mean sky.
  std::vector<std::string> names;
  for (const char* city : kCities) names.push_back(std::string("city/") + city);
  // Months below 10 need the leading zero to form names such as months/04.
  for (int m = 1; m <= 12; ++m) names.push_back((m < 10 ? "months/0" : "months/") + std::to_string(m));
  for (const std::string& name : names) {
    const Bitmap b = generateArt(name, kScreenAspect);
    // This is the WCAG contrast formula with white, whose luminance is 1, as the lighter colour:
    // (1 + 0.05) / (L + 0.05). A ratio of 2 allows a mean luminance of up to 0.475.
    EXPECT_GE(1.05 / (meanLuminance(b, 0, b.height * 6 / 10) + 0.05), 2.0) << name;
  }
}

TEST(BuiltinArt, MonthsShowTheirSeasonAlongTheBottom) {
  enum class Season { Winter, Spring, Summer, Autumn };
  // Indexed by month - 1, with December closing the list as winter again.
  constexpr Season seasons[12] = {Season::Winter, Season::Winter, Season::Spring, Season::Spring, Season::Spring, Season::Summer,
                                  Season::Summer, Season::Summer, Season::Autumn, Season::Autumn, Season::Autumn, Season::Winter};
  for (int month = 1; month <= 12; ++month) {
    const std::string name = (month < 10 ? "months/0" : "months/") + std::to_string(month);
    const Bitmap b = generateArt(name, kScreenAspect);
    // The ground is the mean of the lowest 5 % of the rows, so the thresholds below judge the
    // overall tint and not single details.
    const Rgba ground = meanColour(b, b.height * 95 / 100, b.height);
    switch (seasons[month - 1]) {
      case Season::Winter: EXPECT_GE(std::min({ground.r, ground.g, ground.b}), 200) << name << ": snow"; break;
      case Season::Spring: EXPECT_GT(ground.g, std::max(ground.r, ground.b) + 30) << name << ": green hills"; break;
      // The braces give sea its own scope; without them the jump to the Autumn label would cross
      // its initialisation, which C++ does not allow.
      case Season::Summer: {
        EXPECT_GT(ground.r, ground.b + 40) << name << ": sand";
        // A thin band from 82 to 84 % of the height, above the sand, where blue must clearly
        // outweigh red.
        const Rgba sea = meanColour(b, b.height * 82 / 100, b.height * 84 / 100);
        EXPECT_GT(sea.b, sea.r + 40) << name << ": the sea beyond";
        break;
      }
      case Season::Autumn:
        EXPECT_GT(ground.r, 2 * ground.b) << name << ": rust hills";
        // The cap on green tells rust from sand or grass, which could also have far more red than
        // blue.
        EXPECT_LT(ground.g, 120) << name;
        break;
    }
  }
}

}  // namespace
}  // namespace quill::gfx
