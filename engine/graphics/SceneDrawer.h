#pragma once
// Walks the scene tree in draw order and fills a draw list: images (pictures, tints,
// fills, rotation and scale), text labels, mesh graphics and particle bursts, with
// canvas-group opacity multiplied down the tree. Output is in screen pixels with the
// origin at the top-left (world space is pixels with the origin bottom-left).
//
// Labels are laid out by the engine's text measurer when it is a Typesetter (the
// backend installs one over its fonts), so they are drawn exactly as they were measured;
// otherwise by a typesetter of the drawer's own with estimated metrics.
#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Typesetter.h"

namespace quill {
class Engine;
class Element;
}  // namespace quill

namespace quill::gfx {

// The positions and looks of one particle burst at `seconds` after it started; pure
// so it can be tested and matches between runs.
struct Particle {
  Point position;  // offset from the emitter in pixels, y down
  float radius;
  Rgba colour;
};
class SceneDrawer {
 public:
  SceneDrawer() = default;
  SceneDrawer(const SceneDrawer&) = delete;  // its typesetter refers to its own metrics
  SceneDrawer& operator=(const SceneDrawer&) = delete;

  void build(Engine& engine, DrawList& out);

  // Width / height of a picture's own pixels when known (files, round icons), for images
  // that preserve their picture's aspect; none leaves the image filling its rectangle.
  using PictureAspect = std::function<std::optional<float>(const std::string& picture)>;
  void setPictureAspect(PictureAspect aspect) { pictureAspect_ = std::move(aspect); }

 private:
  void visit(const Element& element, float alpha, DrawList& out);

  EstimateFontMetrics estimate_;
  Typesetter ownTypesetter_{estimate_};
  const Typesetter* typesetter_ = &ownTypesetter_;
  PictureAspect pictureAspect_;
  float screenHeight_ = 0;
  std::vector<Vec2> meshScratch_;
  PictureRef picture_;  // reused: a sprite's name is copied into storage that stays
  std::vector<Particle> particles_;
  std::vector<Point> pointScratch_;
};

inline constexpr float kParticleLife = 0.9f;
// `life`: how long a particle lives (they fade over its last 40 %).
std::vector<Particle> particleBurst(unsigned seed, float seconds, float scale, float life = kParticleLife);
// The same into `out` (cleared first; no allocation once it has room).
void particleBurst(unsigned seed, float seconds, float scale, float life, std::vector<Particle>& out);

}  // namespace quill::gfx
