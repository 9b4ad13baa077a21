#pragma once
// Walks the scene tree in draw order and fills a draw list: images (pictures, tints,
// fills, rotation and scale), text labels, mesh graphics and particle bursts, with
// canvas-group opacity multiplied down the tree. Output is in screen pixels with the
// origin at the top-left (world space is pixels with the origin bottom-left).
#include <functional>
#include <optional>
#include <string>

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

  // Width / height of a picture's own pixels when known (files, round icons), for images
  // that preserve their picture's aspect; none leaves the image filling its rectangle.
  using PictureAspect = std::function<std::optional<float>(const std::string& picture)>;
  void setPictureAspect(PictureAspect aspect) { pictureAspect_ = std::move(aspect); }

 private:
  void visit(const Element& element, float alpha, DrawList& out);

  PictureAspect pictureAspect_;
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
