#include "engine/graphics/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "engine/graphics/BuiltinArt.h"
#include "engine/graphics/MeshGraphic.h"
#include "engine/graphics/Palette.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/TextLabel.h"

namespace quill::gfx {

namespace {

Rgba toRgba(Color c, float alpha) { return Rgba::fromFloats(c.r, c.g, c.b, c.a * alpha); }

gfx::FillMethod toFill(quill::FillMethod m) {
  switch (m) {
    case quill::FillMethod::Horizontal: return gfx::FillMethod::Horizontal;
    case quill::FillMethod::Vertical: return gfx::FillMethod::Vertical;
    case quill::FillMethod::Radial90: return gfx::FillMethod::Radial90;
    case quill::FillMethod::Radial180: return gfx::FillMethod::Radial180;
    case quill::FillMethod::Radial360: return gfx::FillMethod::Radial360;
  }
  return gfx::FillMethod::Horizontal;
}

class Random {
 public:
  explicit Random(unsigned seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }

 private:
  unsigned state_;
};

}  // namespace

std::vector<Particle> particleBurst(unsigned seed, float seconds, float scale, float life) {
  std::vector<Particle> out;
  particleBurst(seed, seconds, scale, life, out);
  return out;
}

void particleBurst(unsigned seed, float seconds, float scale, float life, std::vector<Particle>& out) {
  out.clear();
  if (!(seconds >= 0) || !(seconds <= life)) return;
  static constexpr Rgba colours[] = {palette::gold, palette::coral, palette::blue, palette::primary, palette::violet, palette::teal};
  Random rnd(seed);
  constexpr int kCount = 28;
  const float gravity = 1600.0f * scale, fade = std::clamp((life - seconds) / (life * 0.4f), 0.0f, 1.0f);
  for (int i = 0; i < kCount; ++i) {
    const float angle = rnd.next() * 2 * std::numbers::pi_v<float>;
    const float speed = (350.0f + 650.0f * rnd.next()) * scale;
    const float size = (14.0f + 12.0f * rnd.next()) * scale;
    const Rgba colour = colours[static_cast<size_t>(rnd.next() * 6) % 6];
    const float x = std::cos(angle) * speed * seconds;
    const float y = -std::sin(angle) * speed * seconds + 0.5f * gravity * seconds * seconds;
    out.push_back({{x, y}, size * (1.0f - 0.5f * seconds / life), colour.withAlpha(static_cast<std::uint8_t>(255 * fade))});
  }
}

void SceneDrawer::build(Engine& engine, DrawList& out) {
  out.clear();
  screenHeight_ = engine.screenSize().y;
  const auto* installed = dynamic_cast<const Typesetter*>(&engine.textMeasurer());
  typesetter_ = installed ? installed : &ownTypesetter_;
  for (Element* root : engine.rootsInDrawOrder()) visit(*root, 1.0f, out);
}

void SceneDrawer::visit(const Element& element, float alpha, DrawList& out) {
  if (!element.activeInHierarchy() || element.destroyPending()) return;
  if (const auto* group = element.get<CanvasGroup>(); group && group->enabled()) alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
  if (alpha <= 0.0f) return;
  auto screen = [this](Vec2 world) { return Point{world.x, screenHeight_ - world.y}; };

  for (const auto& component : element.components()) {
    if (!component->enabled() || component->destroyPending()) continue;
    if (const auto* image = dynamic_cast<const Image*>(component.get())) {
      Rect r = element.rect();
      if (image->preserveAspect() && image->hasSprite() && pictureAspect_ && r.height > 0) {
        // Fit the picture inside the rectangle, centred, keeping its own proportions.
        if (const auto aspect = pictureAspect_(image->sprite()); aspect && *aspect > 0) {
          const float w = std::min(r.width, r.height * *aspect), h = w / *aspect;
          r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
        }
      }
      const Affine2 m = element.worldMatrix();
      const std::array<Point, 4> quad{screen(m.apply({r.x, r.y + r.height})), screen(m.apply({r.x + r.width, r.y + r.height})),
                                      screen(m.apply({r.x + r.width, r.y})), screen(m.apply({r.x, r.y}))};
      const Vec2 size = r.size(), scale = element.lossyScale();
      const float h = std::fabs(size.y * scale.y);
      PictureRef& picture = picture_;
      picture.name.assign(image->sprite());
      picture.aspect = h > 0 ? std::fabs(size.x * scale.x) / h : 1.0f;
      const Fill fill{toFill(image->fillMethod()), image->fillAmount(), image->fillOrigin(), image->fillClockwise()};
      const bool filled = image->type() == ImageType::Filled;
      // Upright and not mirrored: a copy of a texture at its size, where the backend can.
      constexpr float kEps = 1e-3f;
      const bool upright = std::fabs(quad[0].y - quad[1].y) < kEps && std::fabs(quad[2].y - quad[3].y) < kEps &&
                           std::fabs(quad[0].x - quad[3].x) < kEps && std::fabs(quad[1].x - quad[2].x) < kEps &&
                           quad[1].x > quad[0].x && quad[3].y > quad[0].y;
      // Turned but still a rectangle (square corners, not mirrored): a turned sprite.
      const Point across{quad[1].x - quad[0].x, quad[1].y - quad[0].y}, down{quad[3].x - quad[0].x, quad[3].y - quad[0].y};
      const float wide = std::hypot(across.x, across.y), tall = std::hypot(down.x, down.y);
      const bool turned = !upright && image->hasSprite() && !filled && wide > 0 && tall > 0 &&
                          std::fabs(across.x * down.x + across.y * down.y) < 1e-3f * wide * tall &&
                          across.x * down.y - across.y * down.x > 0;
      if (upright && (!filled || DrawList::spriteFill(fill)))
        out.addSprite(quad[0].x, quad[0].y, quad[1].x - quad[0].x, quad[3].y - quad[0].y, toRgba(image->color(), alpha),
                      image->hasSprite() ? &picture : nullptr, filled ? &fill : nullptr);
      else if (turned)
        out.addTurnedSprite((quad[0].x + quad[2].x) / 2 - wide / 2, (quad[0].y + quad[2].y) / 2 - tall / 2, wide, tall,
                            std::atan2(across.y, across.x) * 180.0f / std::numbers::pi_v<float>, toRgba(image->color(), alpha),
                            picture);
      else
        out.addQuad(quad, toRgba(image->color(), alpha), image->hasSprite() ? &picture : nullptr, filled ? &fill : nullptr);
    } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
      // Laid out in the label's rectangle as the layout measured it (wrapped at its
      // width), then scaled onto the screen by the element's scale on each axis.
      const Rect r = element.rect();
      const Vec2 scale = element.lossyScale();
      const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
      TextBox box;
      box.colour = toRgba(label->color(), alpha);
      if (!(sx > 0) || !(sy > 0) || box.colour.a == 0) continue;  // scaled away or invisible
      box.text = typesetter_->layout(*label, label->wrap() || label->shrinkToFit() > 0 ? r.width : 0);
      const Point centre = screen(element.worldMatrix().apply(r.center()));
      box.alignment = label->alignment();
      box.width = r.width, box.height = r.height;
      box.scaleX = sx, box.scaleY = sy;
      box.x = centre.x - r.width * sx / 2, box.y = centre.y - r.height * sy / 2;
      out.addText(std::move(box));
    } else if (const auto* mesh = dynamic_cast<const MeshGraphic*>(component.get())) {
      meshScratch_.clear();
      mesh->populateMesh(meshScratch_);
      const Affine2 toWorld = element.worldMatrix();
      pointScratch_.clear();
      for (const Vec2& v : meshScratch_) pointScratch_.push_back(screen(toWorld.apply(v)));
      out.addTriangles(pointScratch_, toRgba(mesh->color(), alpha));
    } else if (const auto* particles = dynamic_cast<const ParticleEffect*>(component.get())) {
      // Every burst still alive, emitting or not: particles live out their life.
      float bursts[8];
      const int count = particles->aliveBursts(bursts, 8);
      if (count == 0) continue;
      const Point origin = screen(element.position().xy());
      const float scale = std::fabs(element.lossyScale().y);
      const unsigned seed = nameHash(element.name()) ^ (particles->playCount() * 7919u);
      for (int b = 0; b < count; ++b) {
        particleBurst(seed, particles->elapsed() - bursts[b], scale, particles->startLifetime, particles_);
        for (const Particle& p : particles_) {
          Rgba colour = p.colour;
          colour.a = static_cast<std::uint8_t>(static_cast<float>(colour.a) * alpha);
          out.addDisc({origin.x + p.position.x, origin.y + p.position.y}, p.radius, colour, 10);
        }
      }
    }
  }
  for (const auto& child : element.children()) visit(*child, alpha, out);
}

}  // namespace quill::gfx
