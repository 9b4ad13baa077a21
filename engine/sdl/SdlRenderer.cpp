#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/Log.h"

namespace quill::sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const AssetStore& assets, FontFiles fonts)
    : renderer_(renderer), pictures_(renderer, assets), text_(renderer, std::move(fonts)) {}

void SdlRenderer::draw(const gfx::DrawList& list, float pixelsPerUnit) {
  const auto& vertices = list.vertices();
  for (const auto& command : list.commands()) {
    if (command.kind == gfx::DrawList::Command::Kind::Text) {
      drawText(list.texts()[command.first], pixelsPerUnit);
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
  const SdlText::Rendered rendered = text_.render(box.text, wanted);
  const float shrink = wanted / static_cast<float>(rendered.pixelSize);  // texture pixels to screen pixels, vertically
  const float left = box.x * pixelsPerUnit, top = box.y * pixelsPerUnit;
  for (std::size_t i = 0; i < layout.pieces.size(); ++i) {
    const gfx::PlacedText& placed = layout.pieces[i];
    const SdlText::Piece& piece = (*rendered.pieces)[i];
    if (!piece.texture) continue;
    gfx::Rgba colour = placed.colour ? *placed.colour : box.colour;
    // A run's own colour keeps the label's transparency (fades act on whole labels).
    if (placed.colour) colour.a = static_cast<std::uint8_t>(colour.a * box.colour.a / 255);
    SDL_SetTextureColorMod(piece.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(piece.texture, colour.a);
    // The piece goes exactly where the layout measured it: its advance scaled on x (the
    // texture stretched to it, which absorbs hinting), its baseline on the line's.
    const gfx::TextLayout::Origin at = layout.place(placed, box.width, box.height, box.alignment);
    SDL_FRect dst{left + at.x * sx, top + at.baseline * sy - static_cast<float>(piece.ascent) * shrink, placed.width * sx,
                  static_cast<float>(piece.height) * shrink};
    if (std::fabs(shrink - 1.0f) < 1e-3f && std::fabs(dst.w - static_cast<float>(piece.width)) < 0.5f) {
      dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(piece.width), static_cast<float>(piece.height)};  // pixel-exact
    }
    SDL_RenderCopyF(renderer_, piece.texture, nullptr, &dst);
  }
}

}  // namespace quill::sdl
