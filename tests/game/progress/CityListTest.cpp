#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "game/progress/CityList.h"

namespace quill::progress {
namespace {

TEST(CityList, MapsLevelsToNamesAndPictures) {
  struct Case {
    std::int32_t level;
    std::string_view name, image;
  };
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  const Case cases[] = {
      {kMin, "BALI", "bali1"},
      {-1, "BALI", "bali1"},
      {0, "BALI", "bali1"},
      {1, "BALI", "bali1"},
      {5, "BALI", "bali1"},
      {6, "BALI", "bali2"},
      {15, "BALI", "bali2"},
      {16, "AMSTERDAM", "amsterdam1"},
      {25, "AMSTERDAM", "amsterdam1"},
      {26, "AMSTERDAM", "amsterdam2"},
      {56, "AMSTERDAM", "amsterdam5"},
      {65, "AMSTERDAM", "amsterdam5"},
      {66, "HAMBURG", "hamburg1"},
      {116, "RIO DE JANEIRO", "rio1"},
      {266, "İSTANBUL", "istanbul1"},
      {366, "BORDEUX", "bordo1"},
      {1786, "OSAKA", "osaka3"},
      {2566, "MEXICO CITY", "mexicocity1"},
      {2606, "MEXICO CITY", "mexicocity5"},
      {2615, "MEXICO CITY", "mexicocity5"},
      {2616, "STUTTGART", "stuttgart"},
      {3266, "OSAKA", "osaka1"},  // the second OSAKA reuses the first one's picture
      {4566, "LYON", "lyon"},
      {5216, "VALETTA", "valletta"},
      {5816, "MELBOURNE", "melbourne"},
      {5865, "MELBOURNE", "melbourne"},
      {5866, "GENOA", "genoa"},
      {5916, "GENOA", "genoa"},
      {5965, "GENOA", "genoa"},
      {5966, "GLASGOW", "glasgow"},
      {6966, "PHILEDELPHIA", "philadelphia"},
      {19216, "QUITO", "quito"},
      {19265, "QUITO", "quito"},
      // Past the last row the last city stays.
      {19266, "QUITO", "quito"},
      {19365, "QUITO", "quito"},
      {kMax, "QUITO", "quito"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CityList::getCityName(c.level), c.name) << c.level;
    EXPECT_EQ(CityList::getCityImage(c.level), c.image) << c.level;
  }
}

// The picture changes every 10 levels up to 2615, every 50 up to 5865 and every 100 after;
// the name changes with the row, every 100 levels once the paired rows begin.
TEST(CityList, ChangesPictureAndNameAtTheRowAndSlotBoundaries) {
  auto expectedPictureChange = [](std::int32_t n) {
    if (n <= 15) return n == 6;
    if (n < 2616) return (n - 16) % 10 == 0;
    if (n < 5866) return (n - 16) % 50 == 0;
    return (n - 5866) % 100 == 0;
  };
  auto expectedNameChange = [](std::int32_t n) {
    if (n <= 15) return false;
    if (n < 5866) return (n - 16) % 50 == 0;
    return (n - 5866) % 100 == 0;
  };
  for (std::int32_t n = 2; n <= CityList::kLastLevel; ++n) {
    ASSERT_EQ(CityList::getCityImage(n) != CityList::getCityImage(n - 1), expectedPictureChange(n)) << n;
    ASSERT_EQ(CityList::getCityName(n) != CityList::getCityName(n - 1), expectedNameChange(n)) << n;
  }
  EXPECT_EQ(CityList::placeOf(CityList::kLastLevel).row, CityList::kRowCount - 1);
  EXPECT_EQ(CityList::placeOf(CityList::kLastLevel).slot, 4u);
}

// Lower case without spaces: how a row's name becomes its picture stem.
std::string stemOf(std::string_view name) {
  static const std::map<std::string_view, std::string> exceptions = {
      {"RIO DE JANEIRO", "rio"}, {"BORDEUX", "bordo"}, {"VALETTA", "valletta"},
      {"PHILEDELPHIA", "philadelphia"}, {"İSTANBUL", "istanbul"}};
  if (auto it = exceptions.find(name); it != exceptions.end()) return it->second;
  std::string stem;
  for (char c : name) {
    EXPECT_TRUE(c == ' ' || (c >= 'A' && c <= 'Z')) << name;
    if (c != ' ') stem.push_back(static_cast<char>(c - 'A' + 'a'));
  }
  return stem;
}

TEST(CityList, RowsFollowTheirFourKinds) {
  const auto& rows = CityList::city;
  ASSERT_EQ(rows.size(), 386u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].city_no, static_cast<std::int32_t>(i + 1));
    for (std::string_view image : rows[i].city_images) EXPECT_FALSE(image.empty()) << i;
  }

  EXPECT_EQ(rows[0].city_name, "BALI");
  EXPECT_EQ(rows[0].city_images, (std::array<std::string_view, 5>{"bali1", "bali2", "0", "0", "0"}));

  for (std::size_t i = 1; i <= 52; ++i) {
    const std::string stem = stemOf(rows[i].city_name);
    for (std::size_t slot = 0; slot < 5; ++slot) {
      EXPECT_EQ(rows[i].city_images[slot], stem + std::to_string(slot + 1)) << rows[i].city_name;
    }
  }

  std::map<std::string_view, int> singleRowNames;
  for (std::size_t i = 0; i <= 117; ++i) ++singleRowNames[rows[i].city_name];
  for (const auto& [name, count] : singleRowNames) {
    EXPECT_EQ(count, name == "OSAKA" || name == "LYON" ? 2 : 1) << name;
  }

  for (std::size_t i = 53; i <= 117; ++i) {
    const std::string stem = i == 66 ? "osaka1" : stemOf(rows[i].city_name);
    for (std::string_view image : rows[i].city_images) EXPECT_EQ(image, stem) << rows[i].city_name;
  }

  for (std::size_t i = 118; i < rows.size(); i += 2) {
    const std::string_view first = rows[i].city_name, second = rows[i + 1].city_name;
    ASSERT_TRUE(first.ends_with(" 1/2")) << first;
    ASSERT_TRUE(second.ends_with(" 2/2")) << second;
    const std::string_view city = first.substr(0, first.size() - 4);
    EXPECT_EQ(second.substr(0, second.size() - 4), city);
    const std::string stem = stemOf(city);
    for (std::string_view image : rows[i].city_images) EXPECT_EQ(image, stem) << first;
    EXPECT_EQ(rows[i + 1].city_images, rows[i].city_images) << second;
  }
}

}  // namespace
}  // namespace quill::progress
