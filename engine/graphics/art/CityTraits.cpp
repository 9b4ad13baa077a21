// What makes a city's skyline its own: traits from the stem's hash, and a table of
// famous cities with their landmark, water, palms and mountains.
#include "engine/graphics/BuiltinArt.h"
#include "engine/graphics/art/CityParts.h"

namespace quill::gfx::art {

namespace {

// Each flag has its own bit, so one row of the table can join several with |: Water | Old is 1 + 8
// = 9. applyFlags tests the bits one by one.
enum Flag : unsigned {
  Water = 1u << 0,
  Palms = 1u << 1,
  Modern = 1u << 2,
  Old = 1u << 3,
  Low = 1u << 4,
  Tall = 1u << 5,
  Narrow = 1u << 6,  // narrow gabled canal houses
  Alps = 1u << 7,
  Sugarloaf = 1u << 8,
  Table = 1u << 9,
  Volcano = 1u << 10,
  Hills = 1u << 11,
  Sparse = 1u << 12,  // a few buildings only
};

// The stem is compared whole and exactly in traitsOf, so another spelling of a name does not
// match. A row with landmark None still has its flags applied.
struct Known {
  std::string_view stem;
  LandmarkKind landmark;
  unsigned flags;
};

using L = LandmarkKind;
// traitsOf stops at the first match, so a second row with the same stem would never be reached.
// Otherwise the order of rows has no effect. A stem that is not listed keeps its hashed traits.
constexpr Known kKnown[] = {
    {"paris", L::LatticeTower, Old},
    {"tokyo", L::LatticeTower, Modern},
    {"istanbul", L::Mosque, Water | Old},
    {"abudhabi", L::Mosque, Modern | Palms},
    {"lahore", L::Mosque, Old},
    {"jeddah", L::Mosque, Water | Palms},
    {"cairo", L::Mosque, Old | Palms},
    {"london", L::ClockTower, Water},
    {"newyork", L::Skyscraper, Modern | Tall | Water},
    {"chicago", L::None, Modern | Tall | Water},
    {"dubai", L::Megatall, Modern | Tall},
    {"toronto", L::Needle, Modern | Water},
    {"berlin", L::NeedleSphere, Modern},
    {"seoul", L::Needle, Modern | Hills},
    {"moscow", L::OnionDomes, Old},
    {"saintpetersburg", L::OnionDomes, Old | Water},
    {"kiev", L::OnionDomes, Old | Hills},
    {"giza", L::Pyramids, Low | Sparse | Palms},
    {"sanfrancisco", L::Bridge, Water | Hills},
    {"lisbon", L::Bridge, Water | Old},
    {"sydney", L::Opera, Water | Modern},
    {"kualalumpur", L::TwinTowers, Modern | Palms},
    {"venice", L::Campanile, Water | Old},
    {"florence", L::Cathedral, Old | Hills},
    {"rome", L::GreatDome, Old},
    {"kyoto", L::Pagoda, Old | Hills | Low},
    {"beijing", L::Pagoda, Modern},
    {"osaka", L::Pagoda, Modern | Water},
    {"nagoya", L::Pagoda, Modern},
    {"hanoi", L::Pagoda, Old | Palms},
    {"athens", L::Temple, Old | Low},
    {"barcelona", L::Spires, Old | Water},
    {"singapore", L::DeckTowers, Modern | Water | Palms},
    {"rio", L::None, Water | Palms | Sugarloaf | Low},
    {"capetown", L::None, Water | Table | Low},
    {"zermatt", L::None, Alps | Low | Old | Sparse},
    {"grindelwald", L::None, Alps | Low | Old | Sparse},
    {"charmonix", L::None, Alps | Low | Old | Sparse},
    {"dolomites", L::None, Alps | Low | Old | Sparse},
    {"whistler", L::None, Alps | Low | Sparse},
    {"sappada", L::None, Alps | Low | Old | Sparse},
    {"lucerne", L::None, Alps | Water | Old | Low},
    {"kathmandu", L::None, Alps | Old | Low},
    {"thimphu", L::None, Alps | Old | Low | Sparse},
    {"langza", L::None, Alps | Low | Sparse},
    {"bern", L::None, Alps | Old | Low},
    {"salzburg", L::None, Alps | Old | Low},
    {"acatenango", L::None, Volcano | Low | Sparse},
    {"bali", L::None, Water | Palms | Low | Sparse},
    {"honolulu", L::None, Water | Palms | Modern},
    {"maldives", L::None, Water | Palms | Low | Sparse},
    {"phuket", L::None, Water | Palms | Low},
    {"miami", L::None, Water | Palms | Modern},
    {"havana", L::None, Water | Palms | Old},
    {"mallorca", L::None, Water | Palms | Old | Low},
    {"antalya", L::None, Water | Palms | Hills},
    {"santorini", L::None, Water | Old | Low},
    {"salvador", L::None, Water | Palms},
    {"santodomingo", L::None, Water | Palms},
    {"sanjuan", L::None, Water | Palms | Old},
    {"fortaleza", L::None, Water | Palms | Modern},
    {"recife", L::None, Water | Palms | Modern},
    {"manly", L::None, Water | Palms | Low},
    {"amsterdam", L::None, Water | Old | Narrow},
    {"bruges", L::None, Water | Old | Narrow},
    {"ghent", L::None, Water | Old | Narrow},
    {"utrecht", L::None, Water | Old | Narrow},
    {"antwerp", L::None, Old | Narrow},
    {"maastricht", L::None, Old | Narrow},
    {"hamburg", L::None, Water | Old | Narrow},
    {"copenhagen", L::None, Water | Old | Narrow},
    {"stockholm", L::None, Water | Old},
    {"hongkong", L::None, Water | Modern | Tall | Hills},
    {"shangai", L::None, Water | Modern | Tall},
    {"vancouver", L::None, Water | Modern | Alps},
    {"lasvegas", L::None, Modern | Tall},
    {"prague", L::None, Old | Water},
    {"budapest", L::None, Old | Water},
};

// Scales a layer's building heights and widths by the flags.
void applyFlags(CityTraits& t, unsigned flags) {
  // Modern and Old replace the hashed value instead of scaling it. With both set, Old would win
  // because it is tested last.
  if (flags & Modern) t.modern = 0.85f;
  if (flags & Old) t.modern = 0.1f;
  // Tall and Low multiply the hashed height of 0.8 to 1.2, so cities with the same flag still
  // differ: Tall gives 1.04 to 1.56, Low 0.56 to 0.84.
  if (flags & Tall) t.height *= 1.3f;
  if (flags & Low) t.height *= 0.7f;
  // The commas keep all four assignments under the one if. Width shrinks from 0.85–1.15 to
  // 0.51–0.69, while the gaps are set outright.
  if (flags & Narrow) t.width *= 0.6f, t.height *= 0.62f, t.gaps = 0.02f, t.gables = true;
  // This multiplies on top of Low: with both flags the height ends at 0.7 * 0.8 = 0.56 of its
  // hashed value.
  if (flags & Sparse) t.gaps = 0.6f, t.height *= 0.8f;
  // Water is assigned even when the flag is missing, so a listed city loses any water the hash
  // gave it; Paris stays dry whatever its hash.
  t.water = (flags & Water) != 0;
  t.palms = (flags & Palms) != 0;
  // There is one mountains value, so if a row had several of these flags the last test would win.
  // With none of them the value is left as it was.
  if (flags & Alps) t.mountains = Mountains::Alps;
  if (flags & Sugarloaf) t.mountains = Mountains::Sugarloaf;
  if (flags & Table) t.mountains = Mountains::Table;
  if (flags & Volcano) t.mountains = Mountains::Volcano;
  if (flags & Hills) t.mountains = Mountains::Hills;
  // This reads t.palms, so it must come after the flag is stored. 0.1 lies below the smallest
  // hashed share of trees, 0.15.
  if (t.palms) t.trees = 0.1f;
}

Landmark landmarkOf(LandmarkKind kind, std::uint32_t hash) {
  Landmark m{kind};
  // The remainder runs from 0 to 20, so the shift runs from -0.12 to 0.12 in steps of 0.012; a
  // remainder of 15 gives 0.06.
  m.offset = (static_cast<float>(hash % 21u) - 10.0f) * 0.012f;
  switch (kind) {
    case L::Mosque: m.halfWidth = 0.45f, m.clearance = 0.12f; break;
    // Adding 0.12 to the hashed shift moves its range to about 0 to 0.24, so the clock tower is
    // never shifted to the negative side.
    case L::ClockTower: m.halfWidth = 0.3f, m.clearance = 0.12f, m.offset += 0.12f; break;
    case L::Pyramids: m.halfWidth = 0.5f, m.clearance = 0.06f; break;
    // The hashed shift is dropped here, so a bridge has offset 0 in whichever city it stands.
    case L::Bridge: m.halfWidth = 0.0f, m.clearance = 1.0f, m.offset = 0; break;
    case L::Opera: m.halfWidth = 0.3f, m.clearance = 0.1f; break;
    case L::Temple: m.halfWidth = 0.6f, m.clearance = 0.1f; break;
    case L::OnionDomes:
    case L::Cathedral:
    case L::GreatDome:
    case L::DeckTowers: m.halfWidth = 0.32f, m.clearance = 0.14f; break;
    case L::LatticeTower: m.halfWidth = 0.24f, m.clearance = 0.09f; break;
    // Kinds without a case of their own, such as the needles, the pagoda and the spires, share
    // this narrow footprint. None lands here too.
    default: m.halfWidth = 0.16f, m.clearance = 0.18f; break;
  }
  return m;
}

}  // namespace

// The hash fills in a complete set of traits first, then a matching table row overrides part of
// it. The numeric traits read the hash from different bit positions, so that they vary apart from
// one another.
CityTraits traitsOf(std::string_view stem) {
  const std::uint32_t h = nameHash(stem);
  CityTraits t;
  // The remainder 0 to 4 becomes 0, 0.25, 0.5, 0.75 or 1.
  t.modern = static_cast<float>((h >> 3) % 5u) / 4.0f;
  t.height = 0.8f + 0.1f * static_cast<float>((h >> 6) % 5u);
  t.width = 0.85f + 0.075f * static_cast<float>((h >> 9) % 5u);
  // Gaps run from 0.05 to 0.29, well under the 0.6 that Sparse sets.
  t.gaps = 0.05f + 0.06f * static_cast<float>((h >> 12) % 5u);
  t.trees = 0.15f + 0.06f * static_cast<float>((h >> 15) % 5u);
  // True when bits 18 and 19 of the hash are both zero, which is one pattern in four.
  t.water = (h >> 18) % 4u == 0;
  for (const Known& k : kKnown)
    if (k.stem == stem) {
      // The flags go on after the hashed values, because applyFlags multiplies height and width;
      // run earlier, its results would be overwritten.
      applyFlags(t, k.flags);
      t.landmark = landmarkOf(k.landmark, h);
      break;
    }
  return t;
}

}  // namespace quill::gfx::art
