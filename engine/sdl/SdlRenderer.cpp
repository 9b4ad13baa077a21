#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <cmath>

#include "engine/graphics/RichText.h"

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
  gfx::TextLayoutStyle style = box.layout;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(box.fontSize * pixelsPerUnit)));
  std::vector<gfx::TextRun> styled = box.runs.empty() ? gfx::parseRichText(box.text, box.richText) : box.runs;
  if (box.bold)
    for (auto& r : styled) r.bold = true;
  const float left = box.x * pixelsPerUnit, top = box.y * pixelsPerUnit;
  for (const gfx::PlacedText& placed : gfx::layoutText(styled, box.width * pixelsPerUnit, box.height * pixelsPerUnit, style, text_)) {
    const SdlText::Piece piece = text_.piece(placed.text, style.pixelSize, placed.bold);
    if (!piece.texture) continue;
    gfx::Rgba colour = placed.colour ? *placed.colour : box.colour;
    // A run's own colour keeps the label's transparency (fades act on whole labels).
    if (placed.colour) colour.a = static_cast<std::uint8_t>(colour.a * box.colour.a / 255);
    SDL_SetTextureColorMod(piece.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(piece.texture, colour.a);
    const SDL_FRect dst{std::round(left + placed.x), std::round(top + placed.y), static_cast<float>(piece.width),
                        static_cast<float>(piece.height)};
    SDL_RenderCopyF(renderer_, piece.texture, nullptr, &dst);
  }
}

}  // namespace quill::sdl
