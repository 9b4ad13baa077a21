#pragma once
// The pieces of a city background shared by the scene and its landmarks.
#include <string>
#include <string_view>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/art/ArtKit.h"

namespace quill::gfx::art {

enum class TimeOfDay { Dawn, Day, Sunset, Dusk, Night };

struct SkyLook {
  TimeOfDay time;
  Rgba top, middle, horizon, land;
};

// Famous shapes a few cities show in their skyline.
enum class LandmarkKind {
  None,
  LatticeTower,  // Paris, Tokyo
  Mosque,        // a great dome among minarets
  ClockTower,    // London
  Skyscraper,    // a stepped tower with a spire
  Megatall,      // a needle of setbacks, far above the rest
  Needle,        // a broadcast tower with a pod
  NeedleSphere,  // … with a sphere
  OnionDomes,
  Pyramids,
  Bridge,        // a suspension bridge over the water
  Opera,         // sail-like shells by the water
  TwinTowers,
  Campanile,     // a slender bell tower
  Cathedral,     // a great dome beside a bell tower
  GreatDome,     // a dome on a drum with a lantern
  Pagoda,
  Temple,        // columns under a pediment, on a hill
  Spires,        // a cluster of tall spires
  DeckTowers,    // three towers under one long deck
};

struct Landmark {
  LandmarkKind kind = LandmarkKind::None;
  float offset = 0;       // from the middle of the picture, in U
  float halfWidth = 0.2f;  // half the width kept clear of tall buildings, in U
  float clearance = 0.2f;  // how tall nearer buildings may be in front of it, in U
};

enum class Mountains { None, Alps, Sugarloaf, Table, Volcano, Hills };

struct CityTraits {
  float modern = 0.5f;  // share of modern roofs
  float height = 1.0f, width = 1.0f;
  float gaps = 0.15f;   // chance of a gap after a building
  float trees = 0.25f;  // share of trees in the near layer
  bool water = false, palms = false;
  bool gables = false;  // canal houses: narrow, low, gabled
  Mountains mountains = Mountains::None;
  Landmark landmark;
};
CityTraits traitsOf(std::string_view stem);

struct Body {
  float x0, x1, top;  // a building's walls and roof line, for its windows
};

struct Scene {
  Bitmap& bmp;
  std::string stem;
  SkyLook look;
  CityTraits traits;
  NameRandom rnd;
  float w = 0, h = 0, u = 0, ground = 0;  // size, unit, and the bottom edge
  float shore = 0;                        // where the water begins (the ground without water)

  bool dark() const { return look.time == TimeOfDay::Dusk || look.time == TimeOfDay::Night; }
};

void paintMountains(Scene& sc, Rgba colour);
void paintLandmark(Scene& sc, float x, Rgba colour);
void paintPalms(Scene& sc, Rgba colour);

}  // namespace quill::gfx::art
