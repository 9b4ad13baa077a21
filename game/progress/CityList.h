#pragma once
// The fixed list of world cities the level sequence travels through: which city name
// and which background picture a level shows. Row 0 covers levels 1 to 15; every
// other row covers 50 levels in five picture slots of 10 levels each.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quill::progress {

class CityList {
 public:
  struct City {
    std::string_view city_name;  // upper case, with " 1/2" or " 2/2" on the paired rows
    std::array<std::string_view, 5> city_images;  // picture names, slot 0 first
    std::int32_t city_no;                         // row index + 1
  };

  static constexpr std::size_t kRowCount = 386;
  // From this level on every city takes two rows, both shown under the bare city name.
  static constexpr std::int32_t kFirstPairedLevel = 5866;
  // The last level with a row of its own; later levels stay in the last row.
  static constexpr std::int32_t kLastLevel = 19265;

  static const std::array<City, kRowCount> city;

  struct Place {
    std::size_t row;
    std::size_t slot;
  };
  // Row and picture slot of a level. Level 0 and below read row 0, slot 0.
  static Place placeOf(std::int32_t userlevelno);

  // The picture name of the level; the caller prefixes "city/" or "city/thumb/".
  static std::string_view getCityImage(std::int32_t userlevelno);
  // The display name of the level's city, without the " 1/2" or " 2/2" of a paired row.
  static std::string_view getCityName(std::int32_t userlevelno);
};

}  // namespace quill::progress
