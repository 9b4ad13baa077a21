#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/graphics/SpanBlit.h"

namespace quill::sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const AssetStore& assets, FontFiles fonts)
    : renderer_(renderer), pictures_(renderer, assets), text_(renderer, std::move(fonts)) {
  SDL_RendererInfo info{};
  // When the query fails the renderer counts as accelerated, so drawTurned() leaves the turning to
  // SDL.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  // turned_ is the one texture held here directly, and it has to go before the renderer does.
  if (turned_) SDL_DestroyTexture(turned_);
}

void SdlRenderer::draw(const gfx::DrawList& list, float pixelsPerUnit, bool complete) {
  pictures_.beginFrame();
  standIns_ = false;
  make_ = complete ? SdlPictures::Make::Now : SdlPictures::Make::WhenSteady;
  textMoving_.reset();
  drawFrom(list, 0, pixelsPerUnit, complete);
  text_.endFrame();
  forget();  // the target holds this list now, not the frames drawChanged compares with
}

std::size_t SdlRenderer::firstShown(const gfx::DrawList& list, std::size_t first, std::size_t end, float pixelsPerUnit,
                                    bool complete, bool& clear) {
  const auto& commands = list.commands();
  for (std::size_t i = end; i > first; --i) {
    const auto& c = commands[i - 1];
    if (c.kind != gfx::DrawList::Command::Kind::Sprite) continue;
    if (tracking_) hintsFor(i - 1, complete);
    if (coversTarget(list, list.sprites()[c.first], pixelsPerUnit)) {
      clear = false;
      return i - 1;
    }
  }
  clear = true;
  return first;
}

void SdlRenderer::drawFrame(const gfx::DrawList& list, float pixelsPerUnit, bool complete) {
  if (drawChanged(list, pixelsPerUnit, complete, true)) return;
  pictures_.beginFrame();
  standIns_ = false;
  make_ = complete ? SdlPictures::Make::Now : SdlPictures::Make::WhenSteady;
  textMoving_.reset();
  bool clear = false;
  const std::size_t first = firstShown(list, 0, list.commands().size(), pixelsPerUnit, complete, clear);
  if (clear) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  drawFrom(list, first, pixelsPerUnit, complete);
  text_.endFrame();
}

bool SdlRenderer::coversTarget(const gfx::DrawList& list, const gfx::Sprite& s, float pixelsPerUnit) {
  if (s.picture < 0 || s.tint.a != 255 || s.angle != 0 || s.u0 > 0 || s.v0 > 0 || s.u1 < 1 || s.v1 < 1) return false;
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);  // the game's area: the whole target unless boxed
  const int width = viewport.w, height = viewport.h;
  const int x0 = static_cast<int>(std::lround(s.x * pixelsPerUnit)), y0 = static_cast<int>(std::lround(s.y * pixelsPerUnit));
  const int x1 = static_cast<int>(std::lround((s.x + s.width) * pixelsPerUnit));
  const int y1 = static_cast<int>(std::lround((s.y + s.height) * pixelsPerUnit));
  if (x0 > 0 || y0 > 0 || x1 < width || y1 < height) return false;
  const gfx::PictureRef& picture = list.pictures()[static_cast<size_t>(s.picture)];
  if (const auto flat = pictures_.flatColour(picture)) return flat->a == 255;
  if (const SdlPictures::SizedTexture t = pictures_.sized(picture, x1 - x0, y1 - y0, s.tint, make_); t.texture) return t.opaque;
  return pictures_.opaqueBase(picture);  // drawn as its own texture stretched, which covers it too
}

namespace {

// A sprite's rectangle in whole pixels, and the part of it shown (texture pixels of a
// texture made at that size).
struct PixelSprite {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  SDL_Rect part{}, dst{};
  bool empty = true;
};

// Rounds both edges and subtracts, rather than rounding the width, so neighbours meet without gap
// or overlap. At 1.5 pixels per unit, sprites at 0..1 and 1..2 become 0..2 and 2..3; a width
// rounded by itself would make the second reach 4.
PixelSprite pixelsOf(const gfx::Sprite& s, float pixelsPerUnit) {
  PixelSprite p;
  p.x0 = static_cast<int>(std::lround(s.x * pixelsPerUnit)), p.y0 = static_cast<int>(std::lround(s.y * pixelsPerUnit));
  p.w = static_cast<int>(std::lround((s.x + s.width) * pixelsPerUnit)) - p.x0;
  p.h = static_cast<int>(std::lround((s.y + s.height) * pixelsPerUnit)) - p.y0;
  if (p.w <= 0 || p.h <= 0) return p;
  const int u0 = static_cast<int>(std::lround(s.u0 * static_cast<float>(p.w)));
  const int u1 = static_cast<int>(std::lround(s.u1 * static_cast<float>(p.w)));
  const int v0 = static_cast<int>(std::lround(s.v0 * static_cast<float>(p.h)));
  const int v1 = static_cast<int>(std::lround(s.v1 * static_cast<float>(p.h)));
  if (u1 <= u0 || v1 <= v0) return p;
  // With a width of 100 and u from 0.25 to 0.75, part starts at 25 and is 50 wide, and dst starts
  // 25 pixels right of x0. Both rectangles have the same size, so the copy needs no scaling.
  p.part = {u0, v0, u1 - u0, v1 - v0};
  p.dst = {p.x0 + u0, p.y0 + v0, u1 - u0, v1 - v0};
  p.empty = false;
  return p;
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect r{};
  // Without an overlap the result is a plain zero rectangle, so callers can test or multiply its
  // sides.
  if (!SDL_IntersectRect(&a, &b, &r)) return {0, 0, 0, 0};
  return r;
}

// `area` without `hole`: up to four bands (above, below, left, right), each passed to `fn`.
template <typename Fn>
void aroundHole(const SDL_Rect& area, const SDL_Rect& hole, Fn&& fn) {
  // The bands don't overlap, which matters for translucent fills: a pixel painted twice would be
  // blended twice. For a 100x100 area with a 40x50 hole at (20, 30), they cover 3000 + 2000 + 1000
  // + 2000 pixels, the 8000 outside the hole. A hole over the whole area calls fn not at all.
  const SDL_Rect h = intersection(area, hole);
  if (h.w <= 0 || h.h <= 0) {
    fn(area);
    return;
  }
  if (h.y > area.y) fn(SDL_Rect{area.x, area.y, area.w, h.y - area.y});
  if (h.y + h.h < area.y + area.h) fn(SDL_Rect{area.x, h.y + h.h, area.w, area.y + area.h - (h.y + h.h)});
  if (h.x > area.x) fn(SDL_Rect{area.x, h.y, h.x - area.x, h.h});
  if (h.x + h.w < area.x + area.w) fn(SDL_Rect{h.x + h.w, h.y, area.x + area.w - (h.x + h.w), h.h});
}

constexpr int kSmallestCover = 64 * 64;  // smaller opaque insides are not worth the bookkeeping

}  // namespace

void SdlRenderer::findCovers(const gfx::DrawList& list, std::size_t first, std::size_t end, float pixelsPerUnit) {
  covers_.clear();
  const auto& commands = list.commands();
  for (std::size_t i = first; i < end; ++i) {
    if (commands[i].kind != gfx::DrawList::Command::Kind::Sprite) continue;
    const gfx::Sprite& s = list.sprites()[commands[i].first];
    if (s.tint.a != 255 || s.picture < 0 || s.angle != 0) continue;
    const PixelSprite p = pixelsOf(s, pixelsPerUnit);
    if (p.empty || p.w * p.h < kSmallestCover) continue;
    const gfx::PictureRef& picture = list.pictures()[static_cast<size_t>(s.picture)];
    SDL_Rect core{};
    if (const auto flat = pictures_.flatColour(picture)) {
      if (flat->a != 255) continue;
      core = p.dst;
    } else {
      const SdlPictures::SizedTexture t = pictures_.peek(picture, p.w, p.h, s.tint);
      if (!t.texture || t.core.empty()) continue;
      core = intersection(SDL_Rect{p.x0 + t.core.x, p.y0 + t.core.y, t.core.width, t.core.height}, p.dst);
    }
    if (core.w * core.h >= kSmallestCover) covers_.push_back({i, core});
  }
}

// Only covers of later commands count, as earlier ones lie underneath. One rectangle is chosen,
// not a union: if two covers hide 100x100 and 200x40 of the area, the first wins with 10000 pixels
// against 8000.
SDL_Rect SdlRenderer::hiddenPart(std::size_t command, const SDL_Rect& area) const {
  // The largest part of `area` one later opaque inside hides.
  SDL_Rect best{0, 0, 0, 0};
  for (const Cover& c : covers_) {
    if (c.command <= command) continue;
    const SDL_Rect r = intersection(area, c.rect);
    if (r.w * r.h > best.w * best.h) best = r;
  }
  return best;
}

void SdlRenderer::drawFrom(const gfx::DrawList& list, std::size_t first, float pixelsPerUnit, bool complete,
                           std::size_t end) {
  const auto& vertices = list.vertices();
  const auto& commands = list.commands();
  end = std::min(end, commands.size());
  findCovers(list, first, end, pixelsPerUnit);
  for (std::size_t index = first; index < end; ++index) {
    const auto& command = commands[index];
    if (tracking_) {
      // Drawing what changed: only what reaches the clip, drawn as this frame decided.
      if (clip_.w > 0 && !gfx::overlaps(drawing_[index].box, gfx::Box{clip_.x, clip_.y, clip_.x + clip_.w, clip_.y + clip_.h}))
        continue;
      hintsFor(index, complete);
    }
    provisional_ = false;
    auto noteProvisional = [&] {
      if (tracking_) drawing_[index].provisional = drawing_[index].provisional || provisional_;
    };
    if (command.kind == gfx::DrawList::Command::Kind::Text) {
      drawText(list.texts()[command.first], pixelsPerUnit);
      noteProvisional();
      continue;
    }
    if (command.kind == gfx::DrawList::Command::Kind::Sprite) {
      const gfx::Sprite& sprite = list.sprites()[command.first];
      if (sprite.angle != 0) {
        drawTurned(list, sprite, pixelsPerUnit);
      } else {
        const PixelSprite p = pixelsOf(sprite, pixelsPerUnit);
        if (!p.empty) drawSprite(list, sprite, pixelsPerUnit, hiddenPart(index, p.dst));
      }
      noteProvisional();
      continue;
    }
    SDL_Texture* texture = command.picture >= 0 ? pictures_.texture(list.pictures()[static_cast<size_t>(command.picture)]) : nullptr;
    scratch_.resize(command.count);
    for (std::uint32_t i = 0; i < command.count; ++i) {
      const gfx::Vertex& v = vertices[command.first + i];
      scratch_[i] = SDL_Vertex{SDL_FPoint{v.position.x * pixelsPerUnit, v.position.y * pixelsPerUnit},
                               SDL_Color{v.colour.r, v.colour.g, v.colour.b, v.colour.a}, SDL_FPoint{v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(scratch_.size()), nullptr, 0);
  }
}

namespace {
// The colour stays on the texture after the copy. Cached textures are shared between sprites, so
// the colour is set before each copy, even when it is plain white.
void modulate(SDL_Texture* texture, gfx::Rgba tint) {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
}
}  // namespace

SDL_Rect SdlRenderer::gameArea(const SDL_Surface* target) const {
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  return {viewport.x, viewport.y, std::min(viewport.w, target->w - viewport.x), std::min(viewport.h, target->h - viewport.y)};
}

bool SdlRenderer::blendFill(const SDL_Rect& rect, gfx::Rgba colour) {
  SDL_Surface* target = surface_ ? surface_() : nullptr;
  // ARGB8888 (offscreen) or XRGB8888 (a window's framebuffer on X11): the same layout.
  if (!target || (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888))
    return false;
  // The rectangle is in the viewport's coordinates (the game's area), cut by the clip; the
  // pixels are the target's.
  const SDL_Rect area = gameArea(target);
  const SDL_Rect local = clip_.w > 0 ? intersection(rect, clip_) : rect;
  const SDL_Rect r = intersection({local.x + area.x, local.y + area.y, local.w, local.h}, area);
  if (r.w <= 0 || r.h <= 0) return true;
  SDL_RenderFlush(renderer_);  // what was queued lands first
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  // dst × (256 − a) + colour × a, two channels a multiply (8-bit weights).
  const std::uint32_t a = colour.a + (colour.a >> 7), keep = 256 - a;
  const std::uint32_t rb = (std::uint32_t{colour.r} << 16 | colour.b) * a;
  const std::uint32_t g = (std::uint32_t{colour.g} << 8) * a;
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * target->pitch) + r.x;
    for (int x = 0; x < r.w; ++x) {
      const std::uint32_t d = row[x];
      const std::uint32_t drb = (((d & 0x00FF00FFu) * keep + rb) >> 8) & 0x00FF00FFu;
      const std::uint32_t dg = (((d & 0x0000FF00u) * keep + g) >> 8) & 0x0000FF00u;
      row[x] = 0xFF000000u | drb | dg;  // the target is opaque
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

bool SdlRenderer::blendCopy(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& dst, const SDL_Rect& hidden) {
  SDL_Surface* target = tracking_ && surface_ ? surface_() : nullptr;
  if (!target || target->format->BytesPerPixel != 4) return false;
  SDL_RenderFlush(renderer_);  // what was queued lands first
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;  // not a streaming texture
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
    SDL_UnlockTexture(texture);
    return false;
  }
  // `dst` and the clip are in the viewport's coordinates (the game's area).
  const SDL_Rect area = gameArea(target);
  const SDL_Rect bounds{0, 0, area.w, area.h};
  const SDL_Rect visible = clip_.w > 0 ? intersection(bounds, clip_) : bounds;
  aroundHole(dst, hidden, [&](const SDL_Rect& band) {
    const SDL_Rect r = intersection(band, visible);
    for (int y = r.y; y < r.y + r.h; ++y) {
      const auto* from = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) +
                                                                 static_cast<std::ptrdiff_t>(part.y + (y - dst.y)) * pitch) +
                         part.x + (r.x - dst.x);
      auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                  static_cast<std::ptrdiff_t>(y + area.y) * target->pitch) +
                 r.x + area.x;
      gfx::blendRow(from, to, r.w);
    }
  });
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_UnlockTexture(texture);
  return true;
}

void SdlRenderer::drawTurned(const gfx::DrawList& list, const gfx::Sprite& s, float pixelsPerUnit) {
  const int w = static_cast<int>(std::lround(s.width * pixelsPerUnit)), h = static_cast<int>(std::lround(s.height * pixelsPerUnit));
  if (w <= 0 || h <= 0) return;
  const float cx = (s.x + s.width / 2) * pixelsPerUnit, cy = (s.y + s.height / 2) * pixelsPerUnit;
  const gfx::PictureRef& picture = list.pictures()[static_cast<size_t>(s.picture)];
  const float radians = s.angle * 3.14159265f / 180.0f, c = std::cos(radians), sn = std::sin(radians);
  // Turning its pixels on the CPU costs a fraction of SDL's triangles, so even a picture that
  // is new or changes size has them made at once when drawing what changed.
  const SdlPictures::Make make = tracking_ && make_ == SdlPictures::Make::Never ? SdlPictures::Make::Now : make_;
  const std::vector<std::uint32_t>* pixels = software_ ? pictures_.sizedPixels(picture, w, h, make) : nullptr;
  if (software_ && !pixels) standIn();
  if (!pixels) {
    // The GPU turns copies itself; software without the pixels yet: two triangles.
    SDL_Texture* texture = nullptr;
    if (!software_) texture = pictures_.sized(picture, w, h, {255, 255, 255, 255}, make_).texture;
    if (!texture) texture = pictures_.texture(picture);
    if (!texture) return;
    if (!software_) {
      modulate(texture, s.tint);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      const SDL_FRect dst{cx - static_cast<float>(w) / 2, cy - static_cast<float>(h) / 2, static_cast<float>(w), static_cast<float>(h)};
      SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, s.angle, nullptr, SDL_FLIP_NONE);
      return;
    }
    const float hw = static_cast<float>(w) / 2, hh = static_cast<float>(h) / 2;
    auto corner = [&](float x, float y, float u, float v) {
      return SDL_Vertex{SDL_FPoint{cx + x * c - y * sn, cy + x * sn + y * c}, SDL_Color{s.tint.r, s.tint.g, s.tint.b, s.tint.a},
                        SDL_FPoint{u, v}};
    };
    const SDL_Vertex quad[6] = {corner(-hw, -hh, 0, 0), corner(hw, -hh, 1, 0), corner(hw, hh, 1, 1),
                                corner(-hw, -hh, 0, 0), corner(hw, hh, 1, 1),  corner(-hw, hh, 0, 1)};
    SDL_RenderGeometry(renderer_, texture, quad, 6, nullptr, 0);
    return;
  }
  // The turned rectangle's bounding box, each of its pixels sampled back into the picture.
  const int bw = static_cast<int>(std::ceil(std::fabs(static_cast<float>(w) * c) + std::fabs(static_cast<float>(h) * sn))) + 2;
  const int bh = static_cast<int>(std::ceil(std::fabs(static_cast<float>(w) * sn) + std::fabs(static_cast<float>(h) * c))) + 2;
  if (bw > turnedWidth_ || bh > turnedHeight_) {
    if (turned_) SDL_DestroyTexture(turned_);
    turnedWidth_ = std::max(bw, turnedWidth_), turnedHeight_ = std::max(bh, turnedHeight_);
    turned_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, turnedWidth_, turnedHeight_);
    if (!turned_) {
      turnedWidth_ = turnedHeight_ = 0;
      return;
    }
    SDL_SetTextureBlendMode(turned_, SDL_BLENDMODE_BLEND);
  }
  turnedPixels_.resize(static_cast<size_t>(bw) * static_cast<size_t>(bh));
  const int left = static_cast<int>(std::lround(cx - static_cast<float>(bw) / 2)), top = static_cast<int>(std::lround(cy - static_cast<float>(bh) / 2));
  const std::uint32_t tr = s.tint.r, tg = s.tint.g, tb = s.tint.b, ta = s.tint.a;
  const bool plain = tr == 255 && tg == 255 && tb == 255 && ta == 255;
  for (int y = 0; y < bh; ++y) {
    // Screen offset from the centre, turned back by the angle: the picture's own frame.
    const float dy = static_cast<float>(top + y) + 0.5f - cy;
    float dx = static_cast<float>(left) + 0.5f - cx;
    float u = dx * c + dy * sn + static_cast<float>(w) / 2, v = -dx * sn + dy * c + static_cast<float>(h) / 2;
    std::uint32_t* row = &turnedPixels_[static_cast<size_t>(y) * static_cast<size_t>(bw)];
    for (int x = 0; x < bw; ++x, u += c, v -= sn) {
      const int su = static_cast<int>(std::floor(u)), sv = static_cast<int>(std::floor(v));
      if (su < 0 || sv < 0 || su >= w || sv >= h) {
        row[x] = 0;
        continue;
      }
      std::uint32_t p = (*pixels)[static_cast<size_t>(sv) * static_cast<size_t>(w) + static_cast<size_t>(su)];
      if (!plain && p != 0)
        p = (((p >> 24) * ta + 127) / 255) << 24 | ((((p >> 16) & 255) * tr + 127) / 255) << 16 |
            ((((p >> 8) & 255) * tg + 127) / 255) << 8 | (((p & 255) * tb + 127) / 255);
      row[x] = p;
    }
  }
  const SDL_Rect area{0, 0, bw, bh};
  SDL_UpdateTexture(turned_, &area, turnedPixels_.data(), bw * 4);
  const SDL_Rect dst{left, top, bw, bh};
  SDL_RenderCopy(renderer_, turned_, &area, &dst);
}

void SdlRenderer::drawSprite(const gfx::DrawList& list, const gfx::Sprite& s, float pixelsPerUnit, SDL_Rect hidden) {
  if (s.angle != 0) {
    drawTurned(list, s, pixelsPerUnit);
    return;
  }
  const PixelSprite p = pixelsOf(s, pixelsPerUnit);
  if (p.empty) return;
  const SDL_Rect& part = p.part;
  const SDL_Rect& dst = p.dst;
  const int w = p.w, h = p.h;
  if (hidden.w >= dst.w && hidden.h >= dst.h) return;  // a later opaque picture hides it all
  auto fill = [&](gfx::Rgba colour) {
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    aroundHole(dst, hidden, [&](const SDL_Rect& r) {
      if (colour.a == 255 || !blendFill(r, colour)) SDL_RenderFillRect(renderer_, &r);
    });
  };
  if (s.picture < 0) {
    fill(s.tint);
    return;
  }
  const gfx::PictureRef& picture = list.pictures()[static_cast<size_t>(s.picture)];
  if (const auto flat = pictures_.flatColour(picture); flat && (flat->a == 255 || surface_)) {
    auto times = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    const gfx::Rgba colour{times(flat->r, s.tint.r), times(flat->g, s.tint.g), times(flat->b, s.tint.b), times(flat->a, s.tint.a)};
    if (colour.a == 255 || surface_) {
      fill(colour);
      return;
    }
  }
  if (const SdlPictures::SizedTexture exact = pictures_.sized(picture, w, h, s.tint, make_); exact.texture) {
    modulate(exact.texture, exact.tinted ? gfx::Rgba{255, 255, 255, 255} : s.tint);
    // Modulated while the tint is not baked yet: once it holds still it is drawn baked.
    if (!exact.tinted && !(s.tint == gfx::Rgba{255, 255, 255, 255}) && make_ == SdlPictures::Make::Never) standIn();
    const bool fullAlpha = exact.tinted || s.tint.a == 255;
    // Copies of pieces of the texture, one to one, leaving out what a later opaque picture
    // hides. A texture keeps its blend mode (switching it makes SDL remap, and allocate).
    SDL_SetTextureBlendMode(exact.texture, fullAlpha && exact.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (fullAlpha && !exact.opaque && blendCopy(exact.texture, part, dst, hidden)) return;
    aroundHole(dst, hidden, [&](const SDL_Rect& r) {
      const SDL_Rect src{part.x + (r.x - dst.x), part.y + (r.y - dst.y), r.w, r.h};
      SDL_RenderCopy(renderer_, exact.texture, &src, &r);
    });
    return;
  }
  // A picture file, or a size not made yet: the picture's own texture, stretched.
  if (!pictures_.isFile(picture.name)) standIn();
  SDL_Texture* texture = pictures_.texture(picture);
  if (!texture) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const SDL_Rect src{static_cast<int>(std::lround(s.u0 * static_cast<float>(tw))), static_cast<int>(std::lround(s.v0 * static_cast<float>(th))),
                     std::max(1, static_cast<int>(std::lround((s.u1 - s.u0) * static_cast<float>(tw)))),
                     std::max(1, static_cast<int>(std::lround((s.v1 - s.v0) * static_cast<float>(th))))};
  modulate(texture, s.tint);
  // Nearest texels while it moves: SDL's software stretch with blending otherwise makes a
  // scratch surface every time. An opaque picture at full alpha is stretched without
  // blending at all (the same pixels, several times faster: a new screen's background).
  const bool copy = software_ && s.tint.a == 255 && pictures_.opaqueBase(picture);
  if (software_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture, &src, &dst);
  if (copy) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (software_) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

void SdlRenderer::drawText(const gfx::TextBox& box, float pixelsPerUnit) {
  const gfx::TextLayout& layout = *box.text;
  const float sx = box.scaleX * pixelsPerUnit, sy = box.scaleY * pixelsPerUnit;
  const float wanted = layout.fontSize * sy;  // the font size on screen, in pixels
  if (wanted < 1.0f || !(sx > 0)) return;     // scaled away (a label growing in from nothing)
  if (layout.metrics != &text_ && !warnedMetrics_) {
    warnedMetrics_ = true;
    log::warning("text laid out without this renderer's fonts is drawn squeezed to other widths; install an "
                 "SdlLayoutMeasurer over its text as the engine's text measurer");
  }
  const SdlText::Rendered rendered = text_.render(box.text, wanted, box.colour, textMoving_);
  if (!rendered.coloured) standIn();
  const float shrink = wanted / static_cast<float>(rendered.pixelSize);  // texture pixels to screen pixels, vertically
  const float left = box.x * pixelsPerUnit, top = box.y * pixelsPerUnit;
  const bool oneToOne = std::fabs(shrink - 1.0f) * static_cast<float>(rendered.pixelSize) < 0.5f;
  for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
    const gfx::PlacedText& placed = layout.pieces[i];
    const SdlText::Piece& piece = (*rendered.pieces)[i];
    if (!piece.texture) continue;
    if (rendered.coloured) {
      modulate(piece.texture, {255, 255, 255, 255});
    } else {
      gfx::Rgba colour = placed.colour ? *placed.colour : box.colour;
      // A run's own colour keeps the label's transparency (fades act on whole labels).
      if (placed.colour) colour.a = static_cast<std::uint8_t>(colour.a * box.colour.a / 255);
      modulate(piece.texture, colour);
    }
    // The piece goes exactly where the layout measured it: its advance scaled on x (the
    // texture stretched to it, which absorbs hinting), its baseline on the line's. A text
    // rendered at the size it shows at is copied one to one when hinting changed its width
    // by little, never reaching past its advance (the ink stays where it was measured).
    const gfx::TextLayout::Origin at = layout.place(placed, box.width, box.height, box.alignment);
    SDL_FRect dst{left + at.x * sx, top + at.baseline * sy - static_cast<float>(piece.ascent) * shrink, placed.width * sx,
                  static_cast<float>(piece.height) * shrink};
    const float slack = dst.w - static_cast<float>(piece.width);
    if (oneToOne && std::fabs(slack) <= std::max(1.5f, 0.05f * dst.w)) {
      // Narrower: centred in its advance; wider: its edges (side bearings) trimmed to it.
      const int trim = slack < 0 ? static_cast<int>(std::ceil(-slack)) : 0;
      const SDL_Rect part{trim / 2, 0, piece.width - trim, piece.height};
      const SDL_Rect whole{static_cast<int>(std::lround(dst.x + (slack + static_cast<float>(trim)) / 2)),
                           static_cast<int>(std::lround(dst.y)), part.w, part.h};
      SDL_RenderCopy(renderer_, piece.texture, &part, &whole);
      continue;
    }
    SDL_RenderCopyF(renderer_, piece.texture, nullptr, &dst);
  }
}

// ---------------------------------------------------------------- drawing what changed

namespace {

// The pixels a text's pieces reach, as drawText places them.
struct TextReach {
  gfx::Box box;
  bool oneToOne = true;  // every piece copied one to one (else some are stretched)
};

}  // namespace

void SdlRenderer::describe(const gfx::DrawList& list, std::size_t index, float pixelsPerUnit, const gfx::Box& screen) {
  const auto& command = list.commands()[index];
  Drawn& d = drawing_[index];
  d = Drawn{};
  d.changedAt = frameNumber_;
  switch (command.kind) {
    case gfx::DrawList::Command::Kind::Sprite: {
      const gfx::Sprite& s = list.sprites()[command.first];
      d.look = s.tint;
      if (s.angle != 0) {
        const int w = static_cast<int>(std::lround(s.width * pixelsPerUnit)), h = static_cast<int>(std::lround(s.height * pixelsPerUnit));
        const float cx = (s.x + s.width / 2) * pixelsPerUnit, cy = (s.y + s.height / 2) * pixelsPerUnit;
        const float radians = s.angle * 3.14159265f / 180.0f, c = std::fabs(std::cos(radians)), sn = std::fabs(std::sin(radians));
        const float bw = std::ceil(static_cast<float>(w) * c + static_cast<float>(h) * sn) + 4;
        const float bh = std::ceil(static_cast<float>(w) * sn + static_cast<float>(h) * c) + 4;
        d.width = w, d.height = h;
        d.box = {static_cast<int>(std::floor(cx - bw / 2)), static_cast<int>(std::floor(cy - bh / 2)),
                 static_cast<int>(std::ceil(cx + bw / 2)), static_cast<int>(std::ceil(cy + bh / 2))};
        break;
      }
      const PixelSprite p = pixelsOf(s, pixelsPerUnit);
      d.width = p.w, d.height = p.h;
      if (!p.empty) d.box = {p.dst.x, p.dst.y, p.dst.x + p.dst.w, p.dst.y + p.dst.h};
      // Pictures from files are stretched from their own texture.
      if (s.picture >= 0) d.clippable = !pictures_.isFile(list.pictures()[static_cast<size_t>(s.picture)].name);
      break;
    }
    case gfx::DrawList::Command::Kind::Mesh: {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (std::uint32_t i = 0; i < command.count; ++i) {
        const gfx::Point& q = list.vertices()[command.first + i].position;
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
      }
      if (command.count > 0)
        d.box = {static_cast<int>(std::floor(x0 * pixelsPerUnit)) - 1, static_cast<int>(std::floor(y0 * pixelsPerUnit)) - 1,
                 static_cast<int>(std::ceil(x1 * pixelsPerUnit)) + 2, static_cast<int>(std::ceil(y1 * pixelsPerUnit)) + 2};
      d.clippable = false;  // SDL's triangles are not promised to fill the same pixels when clipped
      break;
    }
    case gfx::DrawList::Command::Kind::Text: {
      const gfx::TextBox& box = list.texts()[command.first];
      const gfx::TextLayout& layout = *box.text;
      d.look = box.colour;
      d.serial = layout.serial;
      const float sx = box.scaleX * pixelsPerUnit, sy = box.scaleY * pixelsPerUnit;
      d.textPixels = layout.fontSize * sy;
      if (d.textPixels < 1.0f || !(sx > 0)) break;
      // The same rendering drawText will use this frame (the look is decided before either).
      hintsFor(index, false);
      const SdlText::Rendered rendered = text_.render(box.text, d.textPixels, box.colour, textMoving_);
      const float shrink = d.textPixels / static_cast<float>(rendered.pixelSize);
      const float left = box.x * pixelsPerUnit, top = box.y * pixelsPerUnit;
      const bool oneToOne = std::fabs(shrink - 1.0f) * static_cast<float>(rendered.pixelSize) < 0.5f;
      gfx::Box reach;
      bool exact = true;
      for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
        const gfx::PlacedText& placed = layout.pieces[i];
        const SdlText::Piece& piece = (*rendered.pieces)[i];
        if (!piece.texture) continue;
        const gfx::TextLayout::Origin at = layout.place(placed, box.width, box.height, box.alignment);
        const float x = left + at.x * sx, y = top + at.baseline * sy - static_cast<float>(piece.ascent) * shrink;
        const float w = placed.width * sx, h = static_cast<float>(piece.height) * shrink;
        const float slack = w - static_cast<float>(piece.width);
        if (!(oneToOne && std::fabs(slack) <= std::max(1.5f, 0.05f * w))) exact = false;
        reach = gfx::unite(reach, gfx::Box{static_cast<int>(std::floor(x)) - 2, static_cast<int>(std::floor(y)) - 2,
                                           static_cast<int>(std::ceil(x + w)) + 2, static_cast<int>(std::ceil(y + h)) + 2});
      }
      d.box = reach;
      d.clippable = exact;
      break;
    }
  }
  d.box = gfx::intersect(d.box, screen);
}

void SdlRenderer::hintsFor(std::size_t index, bool complete) {
  // Decided from this frame and the last one alone, so a command is drawn the same whether
  // the whole frame is drawn or only what changed.
  const Drawn& now = drawing_[index];
  const Drawn* before = previous_[index] >= 0 ? &drawn_[static_cast<std::size_t>(previous_[index])] : nullptr;
  const bool same = match_[index] == gfx::Match::Same;
  const bool steady = same || (before && before->width == now.width && before->height == now.height && before->look == now.look);
  make_ = complete || steady ? SdlPictures::Make::Now : SdlPictures::Make::Never;
  // A text moves when the last frame drew its layout at another size or in another colour.
  textMoving_ = false;
  if (!same && now.serial != 0) {
    const auto it = std::lower_bound(textsDrawn_.begin(), textsDrawn_.end(), now.serial,
                                     [](const TextSeen& t, std::uint64_t serial) { return t.serial < serial; });
    if (it != textsDrawn_.end() && it->serial == now.serial)
      textMoving_ = std::fabs(it->pixels - now.textPixels) > 0.01f || !(it->look == now.look);
  }
}

void SdlRenderer::addChanges(gfx::Region& region, std::size_t oldEnd, std::size_t newEnd) {
  gfx::matchCommands(std::span(drawnKeys_.data(), oldEnd), std::span(drawingKeys_.data(), newEnd), scratchPrevious_,
                     scratchMatch_, scratchOldUsed_);
  for (std::size_t i = 0; i < newEnd; ++i) {
    const int before = scratchPrevious_[i];
    if (scratchMatch_[i] == gfx::Match::Same) {
      if (drawn_[static_cast<std::size_t>(before)].provisional) region.add(drawing_[i].box);
      continue;
    }
    region.add(drawing_[i].box);
    if (before >= 0) region.add(drawn_[static_cast<std::size_t>(before)].box);
  }
  for (std::size_t j = 0; j < oldEnd; ++j)
    if (!scratchOldUsed_[j]) region.add(drawn_[j].box);
}

void SdlRenderer::wholeUnclippable(gfx::Region& region, std::size_t first, std::size_t end, const gfx::Box& screen) {
  for (int round = 0; round < 16; ++round) {
    bool grew = false;
    for (std::size_t i = first; i < end; ++i) {
      const gfx::Box& box = drawing_[i].box;
      if (drawing_[i].clippable || box.empty() || !region.overlaps(box) || region.holds(box)) continue;
      region.add(box);
      grew = true;
    }
    if (!grew) return;
  }
  region.clear();  // it keeps cutting something: everything
  region.add(screen);
}

void SdlRenderer::drawClipped(const gfx::DrawList& list, const gfx::Region& region, std::size_t first, std::size_t end,
                              float pixelsPerUnit, bool complete, bool fromScratch) {
  for (const gfx::Box& b : region.boxes()) {
    clip_ = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    SDL_RenderSetClipRect(renderer_, &clip_);
    std::size_t start = first;
    if (fromScratch) {
      bool clear = false;
      start = firstShown(list, first, end, pixelsPerUnit, complete, clear);
      if (clear) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, &clip_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      }
    }
    drawFrom(list, start, pixelsPerUnit, complete, end);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_ = {0, 0, 0, 0};
}

void SdlRenderer::copyRegion(SDL_Surface* target, const gfx::Region& region, bool toLayer) {
  SDL_RenderFlush(renderer_);
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  const SDL_Rect area = gameArea(target);  // the boxes are in its coordinates, as is the layer
  for (const gfx::Box& b : region.boxes()) {
    const std::size_t bytes = static_cast<std::size_t>(b.x1 - b.x0) * 4;
    for (int y = b.y0; y < b.y1; ++y) {
      auto* screen = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y + area.y) * target->pitch +
                     (b.x0 + area.x) * 4;
      auto* still = layer_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(area.w) + static_cast<std::size_t>(b.x0);
      if (toLayer) std::memcpy(still, screen, bytes);
      else std::memcpy(screen, still, bytes);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

const gfx::Region* SdlRenderer::drawChanged(const gfx::DrawList& list, float pixelsPerUnit, bool complete, bool whole) {
  SDL_Surface* target = software_ && surface_ ? surface_() : nullptr;
  // ARGB8888 (offscreen) or XRGB8888 (a window's framebuffer on X11): four bytes a pixel.
  if (!target || target->format->BytesPerPixel != 4) return nullptr;
  return drawChangedOn(target, list, pixelsPerUnit, complete, whole);
}

const gfx::Region* SdlRenderer::drawChangedOn(SDL_Surface* target, const gfx::DrawList& list, float pixelsPerUnit,
                                              bool complete, bool whole) {
  pictures_.beginFrame();
  standIns_ = false;
  ++frameNumber_;
  const SDL_Rect area = gameArea(target);
  const gfx::Box screen{0, 0, area.w, area.h};
  if (target != lastTarget_ || target->w != lastWidth_ || target->h != lastHeight_ || !SDL_RectEquals(&area, &lastArea_)) {
    // A new target (a resized window) or game area: nothing of the last frame is on it.
    lastTarget_ = target, lastWidth_ = target->w, lastHeight_ = target->h, lastArea_ = area;
    drawn_.clear();
    drawnKeys_.clear();
    textsDrawn_.clear();
    layerValid_ = false;
    layer_.clear();  // made when something first holds still (not in the first frame)
    whole = true;
  }
  const std::size_t n = list.commands().size();
  drawingKeys_.resize(n);
  for (std::size_t i = 0; i < n; ++i) drawingKeys_[i] = gfx::commandKey(list, i);
  gfx::matchCommands(drawnKeys_, drawingKeys_, previous_, match_, oldUsed_);
  tracking_ = true;
  drawing_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (match_[i] == gfx::Match::Same) {
      const Drawn& before = drawn_[static_cast<std::size_t>(previous_[i])];
      drawing_[i] = before;
      drawing_[i].provisional = false;
      if (before.provisional) drawing_[i].changedAt = frameNumber_;
    } else {
      describe(list, i, pixelsPerUnit, screen);
    }
  }
  // The still layer: every command below the lowest one that changed lately.
  std::size_t still = n;
  for (std::size_t i = 0; i < n; ++i)
    if (frameNumber_ - drawing_[i].changedAt < kSettleFrames) {
      still = i;
      break;
    }
  layerDamage_.clear();
  if (still > 0) {
    if (!layerValid_) layerDamage_.add(screen);
    else addChanges(layerDamage_, std::min(layerEnd_, drawnKeys_.size()), still);
    wholeUnclippable(layerDamage_, 0, still, screen);
    layerDamage_.clip(screen);
  }
  // What differs from the last frame (presented), and what is drawn: that and wherever the
  // layer was composed again, since that used the target as its scratch.
  changed_.clear();
  if (whole) changed_.add(screen);
  else addChanges(changed_, drawnKeys_.size(), n);
  wholeUnclippable(changed_, still, n, screen);
  changed_.clip(screen);
  damage_ = changed_;
  damage_.add(layerDamage_);
  wholeUnclippable(damage_, still, n, screen);
  damage_.clip(screen);
  if (damage_.area() * 10 > screen.area() * 6) {  // most of it: one copy of everything
    damage_.clear();
    damage_.add(screen);
  }
  if (changed_.area() * 10 > screen.area() * 6) {
    changed_.clear();
    changed_.add(screen);
  }

  if (still > 0 && !layerDamage_.empty()) {
    layer_.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    drawClipped(list, layerDamage_, 0, still, pixelsPerUnit, complete, true);
    copyRegion(target, layerDamage_, true);
    layerValid_ = true;
  }
  if (still == 0) {
    layerValid_ = false;  // nothing held still: the layer is composed again when something does
    drawClipped(list, damage_, 0, n, pixelsPerUnit, complete, true);
  } else {
    copyRegion(target, damage_, false);
    drawClipped(list, damage_, still, n, pixelsPerUnit, complete, false);
  }
  SDL_RenderFlush(renderer_);
  tracking_ = false;
  // The moving part is redrawn wherever the damage reaches it: its texts stay rendered (the
  // still layer's need none until it is composed again).
  for (std::size_t i = still; i < n; ++i)
    if (drawing_[i].serial != 0) text_.keep(drawing_[i].serial);
  layerEnd_ = still;
  textsDrawn_.clear();
  for (const Drawn& d : drawing_)
    if (d.serial != 0) textsDrawn_.push_back({d.serial, d.textPixels, d.look});
  std::sort(textsDrawn_.begin(), textsDrawn_.end(), [](const TextSeen& a, const TextSeen& b) { return a.serial < b.serial; });
  std::swap(drawn_, drawing_);
  std::swap(drawnKeys_, drawingKeys_);
  text_.endFrame();
  return &changed_;
}

}  // namespace quill::sdl
