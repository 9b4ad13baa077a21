#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace quill::sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const AssetStore& assets, FontFiles fonts)
    : renderer_(renderer), pictures_(renderer, assets), text_(renderer, std::move(fonts)) {}

void SdlRenderer::draw(const gfx::DrawList& list, float pixelsPerUnit, bool complete) {
  pictures_.beginFrame();
  drawFrom(list, 0, pixelsPerUnit, complete);
}

void SdlRenderer::drawFrame(const gfx::DrawList& list, float pixelsPerUnit, bool complete) {
  pictures_.beginFrame();
  const auto& commands = list.commands();
  std::size_t first = commands.size();
  while (first > 0) {
    const auto& c = commands[first - 1];
    if (c.kind == gfx::DrawList::Command::Kind::Sprite && coversTarget(list, list.sprites()[c.first], pixelsPerUnit, complete))
      break;
    --first;
  }
  if (first > 0) {
    drawFrom(list, first - 1, pixelsPerUnit, complete);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  drawFrom(list, 0, pixelsPerUnit, complete);
}

bool SdlRenderer::coversTarget(const gfx::DrawList& list, const gfx::Sprite& s, float pixelsPerUnit, bool complete) {
  if (s.picture < 0 || s.tint.a != 255 || s.u0 > 0 || s.v0 > 0 || s.u1 < 1 || s.v1 < 1) return false;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const int x0 = static_cast<int>(std::lround(s.x * pixelsPerUnit)), y0 = static_cast<int>(std::lround(s.y * pixelsPerUnit));
  const int x1 = static_cast<int>(std::lround((s.x + s.width) * pixelsPerUnit));
  const int y1 = static_cast<int>(std::lround((s.y + s.height) * pixelsPerUnit));
  if (x0 > 0 || y0 > 0 || x1 < width || y1 < height) return false;
  const gfx::PictureRef& picture = list.pictures()[static_cast<size_t>(s.picture)];
  if (const auto flat = pictures_.flatColour(picture)) return flat->a == 255;
  return pictures_.sized(picture, x1 - x0, y1 - y0, s.tint, complete).opaque;
}

void SdlRenderer::drawFrom(const gfx::DrawList& list, std::size_t first, float pixelsPerUnit, bool complete) {
  const auto& vertices = list.vertices();
  const auto& commands = list.commands();
  for (std::size_t index = first; index < commands.size(); ++index) {
    const auto& command = commands[index];
    if (command.kind == gfx::DrawList::Command::Kind::Text) {
      drawText(list.texts()[command.first], pixelsPerUnit);
      continue;
    }
    if (command.kind == gfx::DrawList::Command::Kind::Sprite) {
      drawSprite(list, list.sprites()[command.first], pixelsPerUnit, complete);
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
  text_.endFrame();
}

namespace {
void modulate(SDL_Texture* texture, gfx::Rgba tint) {
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
}
}  // namespace

void SdlRenderer::drawSprite(const gfx::DrawList& list, const gfx::Sprite& s, float pixelsPerUnit, bool complete) {
  // Whole pixels: the picture's rectangle, and the part of it shown.
  const float left = s.x * pixelsPerUnit, top = s.y * pixelsPerUnit;
  const float right = (s.x + s.width) * pixelsPerUnit, bottom = (s.y + s.height) * pixelsPerUnit;
  const int x0 = static_cast<int>(std::lround(left)), y0 = static_cast<int>(std::lround(top));
  const int w = static_cast<int>(std::lround(right)) - x0, h = static_cast<int>(std::lround(bottom)) - y0;
  if (w <= 0 || h <= 0) return;
  const int u0 = static_cast<int>(std::lround(s.u0 * static_cast<float>(w)));
  const int u1 = static_cast<int>(std::lround(s.u1 * static_cast<float>(w)));
  const int v0 = static_cast<int>(std::lround(s.v0 * static_cast<float>(h)));
  const int v1 = static_cast<int>(std::lround(s.v1 * static_cast<float>(h)));
  if (u1 <= u0 || v1 <= v0) return;
  const SDL_Rect part{u0, v0, u1 - u0, v1 - v0};
  const SDL_Rect dst{x0 + u0, y0 + v0, u1 - u0, v1 - v0};
  if (s.picture < 0) {
    SDL_SetRenderDrawColor(renderer_, s.tint.r, s.tint.g, s.tint.b, s.tint.a);
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }
  const gfx::PictureRef& picture = list.pictures()[static_cast<size_t>(s.picture)];
  if (const auto flat = pictures_.flatColour(picture); flat && flat->a == 255 && s.tint.a == 255) {
    auto times = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * b + 127) / 255); };
    SDL_SetRenderDrawColor(renderer_, times(flat->r, s.tint.r), times(flat->g, s.tint.g), times(flat->b, s.tint.b), 255);
    SDL_RenderFillRect(renderer_, &dst);
    return;
  }
  if (const SdlPictures::SizedTexture exact = pictures_.sized(picture, w, h, s.tint, complete); exact.texture) {
    modulate(exact.texture, exact.tinted ? gfx::Rgba{255, 255, 255, 255} : s.tint);
    // An opaque picture at full alpha covers what lies beneath: a plain copy.
    const bool covers = exact.opaque && (exact.tinted || s.tint.a == 255);
    SDL_SetTextureBlendMode(exact.texture, covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer_, exact.texture, &part, &dst);
    return;
  }
  // A picture file, or a size not made yet: the picture's own texture, stretched.
  SDL_Texture* texture = pictures_.texture(picture);
  if (!texture) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const SDL_Rect src{static_cast<int>(std::lround(s.u0 * static_cast<float>(tw))), static_cast<int>(std::lround(s.v0 * static_cast<float>(th))),
                     std::max(1, static_cast<int>(std::lround((s.u1 - s.u0) * static_cast<float>(tw)))),
                     std::max(1, static_cast<int>(std::lround((s.v1 - s.v0) * static_cast<float>(th))))};
  modulate(texture, s.tint);
  SDL_RenderCopy(renderer_, texture, &src, &dst);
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
  const SdlText::Rendered rendered = text_.render(box.text, wanted, box.colour);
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

}  // namespace quill::sdl
