#pragma once
// Walks the scene tree in draw order and fills a draw list: images (pictures, tints,
// fills, rotation and scale), text labels, mesh graphics and particle bursts, with
// canvas-group opacity multiplied down the tree. Output is in screen pixels with the
// origin at the top-left (world space is pixels with the origin bottom-left).
#include "engine/Math.h"
#include "engine/graphics/DrawList.h"

namespace quill {
class Engine;
class Element;
}  // namespace quill

namespace quill::gfx {

class SceneDrawer {
 public:
  void build(Engine& engine, DrawList& out);

 private:
  void visit(const Element& element, float alpha, DrawList& out);

  float screenHeight_ = 0;
  std::vector<Vec2> meshScratch_;
  std::vector<Point> pointScratch_;
};

// The positions and looks of one particle burst at `seconds` after it started; pure
// so it can be tested and matches between runs.
struct Particle {
  Point position;  // offset from the emitter in pixels, y down
  float radius;
  Rgba colour;
};
std::vector<Particle> particleBurst(unsigned seed, float seconds, float scale);
inline constexpr float kParticleLife = 0.9f;

}  // namespace quill::gfx
