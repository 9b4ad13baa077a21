#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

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

namespace {

int renderedTextSize(float wanted) {
  // Small sizes exactly; larger ones on a ladder of about 6 % steps, so a label whose scale
  // is animated reuses a dozen textures instead of rendering one per pixel size.
  if (wanted < 16.0f) return std::max(2, static_cast<int>(std::ceil(wanted)));
  float step = 16.0f;
  while (step < wanted) step = std::max(step + 1.0f, std::round(step * 1.06f));
  return static_cast<int>(step);
}

}  // namespace

void SdlRenderer::drawText(const gfx::TextBox& box, float pixelsPerUnit) {
  const float wanted = box.fontSize * pixelsPerUnit;
  if (wanted < 1.0f) return;  // scaled away (a label growing in from nothing)
  gfx::TextLayoutStyle style = box.layout;
  style.pixelSize = renderedTextSize(wanted);
  const float shrink = wanted / static_cast<float>(style.pixelSize);  // ≤ 1: rendered a little large, drawn to size
  std::vector<gfx::StyledRun> styled = box.runs;
  if (box.bold)
    for (auto& r : styled) r.bold = true;
  const float left = box.x * pixelsPerUnit, top = box.y * pixelsPerUnit;
  const float width = box.width * pixelsPerUnit / shrink, height = box.height * pixelsPerUnit / shrink;
  for (const gfx::PlacedText& placed : gfx::layoutText(styled, width, height, style, text_)) {
    const SdlText::Piece piece = text_.piece(placed.text, style.pixelSize, placed.bold);
    if (!piece.texture) continue;
    gfx::Rgba colour = placed.colour ? *placed.colour : box.colour;
    // A run's own colour keeps the label's transparency (fades act on whole labels).
    if (placed.colour) colour.a = static_cast<std::uint8_t>(colour.a * box.colour.a / 255);
    SDL_SetTextureColorMod(piece.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(piece.texture, colour.a);
    SDL_FRect dst{left + placed.x * shrink, top + placed.y * shrink, static_cast<float>(piece.width) * shrink,
                  static_cast<float>(piece.height) * shrink};
    if (shrink == 1.0f) dst.x = std::round(dst.x), dst.y = std::round(dst.y);  // pixel-exact when unscaled
    SDL_RenderCopyF(renderer_, piece.texture, nullptr, &dst);
  }
}

}  // namespace quill::sdl
