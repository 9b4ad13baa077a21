#pragma once
// Executes a draw list with SDL_Renderer: meshes through SDL_RenderGeometry, text
// through the laid-out pieces of SdlText.
#include <SDL.h>

#include <vector>

#include "engine/Assets.h"
#include "engine/graphics/DrawList.h"
#include "engine/sdl/SdlPictures.h"
#include "engine/sdl/SdlText.h"

namespace quill::sdl {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const AssetStore& assets, FontFiles fonts = {});

  // Draws the list scaled by `pixelsPerUnit` (canvas units to drawable pixels).
  void draw(const gfx::DrawList& list, float pixelsPerUnit);

  SdlPictures& pictures() { return pictures_; }
  SdlText& text() { return text_; }

 private:
  void drawText(const gfx::TextBox& box, float pixelsPerUnit);

  SDL_Renderer* renderer_;
  SdlPictures pictures_;
  SdlText text_;
  std::vector<SDL_Vertex> scratch_;
  bool warnedMetrics_ = false;
};

}  // namespace quill::sdl
