#pragma once
// Executes a draw list with SDL_Renderer: upright pictures as one-to-one copies of
// textures made at their size (tinted by the texture's colour and alpha modulation), flat
// rectangles as fills, text from the textures of its laid-out pieces (at the size it shows
// at while it holds still), and turned or radially filled pictures and meshes through
// SDL_RenderGeometry. SDL's software renderer copies pixels far faster than it fills
// triangles; a GPU renderer takes the same path.
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/Assets.h"
#include "engine/graphics/DrawList.h"
#include "engine/sdl/SdlPictures.h"
#include "engine/sdl/SdlText.h"

namespace quill::sdl {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const AssetStore& assets, FontFiles fonts = {});
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws the list scaled by `pixelsPerUnit` (canvas units to drawable pixels). `complete`
  // makes every texture the frame needs at its size now (screenshots), rather than a few
  // new ones a frame.
  void draw(const gfx::DrawList& list, float pixelsPerUnit, bool complete = false);
  // A whole frame: cleared to black, then drawn, except what an opaque picture covering the
  // whole target hides (the page's background): drawing starts with the last such one.
  void drawFrame(const gfx::DrawList& list, float pixelsPerUnit, bool complete = false);

  // Where a software renderer draws (SdlDisplay::softwareSurface), for the few things drawn
  // straight into it: a translucent flat colour (a panel's veil) blends there several times
  // faster than through SDL's fill.
  void setSoftwareSurface(std::function<SDL_Surface*()> surface) { surface_ = std::move(surface); }

  // The last frame drew something as a stand-in (a picture stretched from its own texture,
  // text in white coloured at draw time) that a frame drawn now would show exactly: a still
  // screen gets one more frame.
  bool drewStandIns() const { return standIns_; }

  SdlPictures& pictures() { return pictures_; }
  SdlText& text() { return text_; }

 private:
  void drawText(const gfx::TextBox& box, float pixelsPerUnit);
  void drawSprite(const gfx::DrawList& list, const gfx::Sprite& sprite, float pixelsPerUnit, bool complete,
                  SDL_Rect hidden);
  // What later sprites hide for certain: the opaque insides of the ones already made, in
  // screen pixels, by command.
  void findCovers(const gfx::DrawList& list, std::size_t first, float pixelsPerUnit);
  // A turned picture: on the GPU a turned copy; in software turned on the CPU into a reused
  // texture (nearest texel, as SDL's triangles sample) and blended once, which costs a
  // fraction of SDL's triangle fill.
  void drawTurned(const gfx::DrawList& list, const gfx::Sprite& sprite, float pixelsPerUnit, bool complete);
  SDL_Rect hiddenPart(std::size_t command, const SDL_Rect& area) const;
  void drawFrom(const gfx::DrawList& list, std::size_t first, float pixelsPerUnit, bool complete);
  bool coversTarget(const gfx::DrawList& list, const gfx::Sprite& sprite, float pixelsPerUnit, bool complete);

  SDL_Renderer* renderer_;
  SdlPictures pictures_;
  SdlText text_;
  std::vector<SDL_Vertex> scratch_;
  struct Cover {
    std::size_t command;
    SDL_Rect rect;
  };
  std::vector<Cover> covers_;
  bool software_ = false;
  bool standIns_ = false;
  std::function<SDL_Surface*()> surface_;
  bool blendFill(const SDL_Rect& rect, gfx::Rgba colour);
  SDL_Texture* turned_ = nullptr;  // streaming, grown to the largest turned picture
  int turnedWidth_ = 0, turnedHeight_ = 0;
  std::vector<std::uint32_t> turnedPixels_;
  bool warnedMetrics_ = false;
};

}  // namespace quill::sdl
