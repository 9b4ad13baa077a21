#pragma once
// Executes a draw list with SDL_Renderer: upright pictures as one-to-one copies of
// textures made at their size (tinted by the texture's colour and alpha modulation), flat
// rectangles as fills, text from the textures of its laid-out pieces (at the size it shows
// at while it holds still), and turned or radially filled pictures and meshes through
// SDL_RenderGeometry. SDL's software renderer copies pixels far faster than it fills
// triangles; a GPU renderer takes the same path.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Assets.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameDamage.h"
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
  // On a software target it is drawChanged() with everything changed.
  void drawFrame(const gfx::DrawList& list, float pixelsPerUnit, bool complete = false);
  // A frame on a software target drawn again only where it differs from the last one
  // (gfx::FrameDamage), clipped to those rectangles; what has not changed for a while (the
  // background, the board, the wheel: every command below the lowest one that moved in the
  // last kSettleFrames frames) is composed once into a still layer of the target's size, so
  // a frame copies the part it needs and draws the moving commands on top. Returns the
  // rectangles whose pixels may differ from the last frame's, for presenting only those; null
  // when the target is not software (the whole frame was drawn as drawFrame does). `whole`
  // redraws everything (an exposed window).
  const gfx::Region* drawChanged(const gfx::DrawList& list, float pixelsPerUnit, bool complete = false, bool whole = false);
  static constexpr std::uint32_t kSettleFrames = 20;
  // The next drawChanged() draws as on a new target: nothing of the frames before is kept.
  void forget() { lastTarget_ = nullptr; }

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
  // How a command is drawn this frame: when missing textures are made (a request that holds
  // still), whether a text moves (drawn white and coloured on the fly); set per command.
  SdlPictures::Make make_ = SdlPictures::Make::WhenSteady;
  std::optional<bool> textMoving_;
  bool provisional_ = false;  // the command drew a stand-in (set while drawing it)
  bool tracking_ = false;     // drawing what changed: per-command looks come from drawing_
  void standIn() { standIns_ = provisional_ = true; }

  void drawText(const gfx::TextBox& box, float pixelsPerUnit);
  void drawSprite(const gfx::DrawList& list, const gfx::Sprite& sprite, float pixelsPerUnit, SDL_Rect hidden);
  // What later sprites hide for certain: the opaque insides of the ones already made, in
  // screen pixels, by command.
  void findCovers(const gfx::DrawList& list, std::size_t first, std::size_t end, float pixelsPerUnit);
  // A turned picture: on the GPU a turned copy; in software turned on the CPU into a reused
  // texture (nearest texel, as SDL's triangles sample) and blended once, which costs a
  // fraction of SDL's triangle fill.
  void drawTurned(const gfx::DrawList& list, const gfx::Sprite& sprite, float pixelsPerUnit);
  SDL_Rect hiddenPart(std::size_t command, const SDL_Rect& area) const;
  void drawFrom(const gfx::DrawList& list, std::size_t first, float pixelsPerUnit, bool complete,
                std::size_t end = SIZE_MAX);
  bool coversTarget(const gfx::DrawList& list, const gfx::Sprite& sprite, float pixelsPerUnit);
  // The first command to draw of [first, end): the last opaque picture covering the whole
  // target, or `first` with `clear` set (nothing covers it).
  std::size_t firstShown(const gfx::DrawList& list, std::size_t first, std::size_t end, float pixelsPerUnit, bool complete,
                         bool& clear);

  // --- drawing what changed (software targets) ---
  // A command as the next frame compares it.
  struct Drawn {
    gfx::Box box;                  // every pixel it can touch
    std::uint32_t changedAt = 0;   // the frame it last changed, showed first or drew a stand-in
    bool provisional = false;      // drew a stand-in: drawn again once it holds still
    bool clippable = true;         // cut by any clip rectangle it draws exactly the same pixels
    int width = 0, height = 0;     // a sprite's size in pixels
    gfx::Rgba look;                // a sprite's tint, a text's colour
    float textPixels = 0;          // a text's size on screen
    std::uint64_t serial = 0;      // a text's layout
  };
  void describe(const gfx::DrawList& list, std::size_t index, float pixelsPerUnit, const gfx::Box& screen);
  void hintsFor(std::size_t index, bool complete);
  // The damage between the old commands [0, oldEnd) and the new ones [0, newEnd).
  void addChanges(gfx::Region& region, std::size_t oldEnd, std::size_t newEnd);
  // Grows `region` over the whole box of every command in [first, end) that draws differently
  // when clipped and that it cuts, until none is cut.
  void wholeUnclippable(gfx::Region& region, std::size_t first, std::size_t end, const gfx::Box& screen);
  void drawClipped(const gfx::DrawList& list, const gfx::Region& region, std::size_t first, std::size_t end,
                   float pixelsPerUnit, bool complete, bool fromScratch);
  void copyRegion(SDL_Surface* target, const gfx::Region& region, bool toLayer);
  const gfx::Region* drawChangedOn(SDL_Surface* target, const gfx::DrawList& list, float pixelsPerUnit, bool complete,
                                   bool whole);

  std::vector<Drawn> drawn_, drawing_;                 // last frame's commands, this frame's
  struct TextSeen {
    std::uint64_t serial;
    float pixels;
    gfx::Rgba look;
  };
  std::vector<TextSeen> textsDrawn_;  // the last frame's texts by layout serial
  std::vector<std::uint64_t> drawnKeys_, drawingKeys_;
  std::vector<int> previous_, scratchPrevious_;
  std::vector<gfx::Match> match_, scratchMatch_;
  std::vector<std::uint8_t> oldUsed_, scratchOldUsed_;
  gfx::Region damage_, layerDamage_, changed_;
  std::vector<std::uint32_t> layer_;  // the still layer, the target's size and format
  std::size_t layerEnd_ = 0;          // it holds commands [0, layerEnd_) of the last frame
  bool layerValid_ = false;
  SDL_Surface* lastTarget_ = nullptr;
  int lastWidth_ = 0, lastHeight_ = 0;
  SDL_Rect lastArea_{0, 0, 0, 0};
  // Where the game's pixels are on a software target: the renderer's viewport, in the
  // target's pixels (all of it unless the game is boxed in a window of another shape).
  SDL_Rect gameArea(const SDL_Surface* target) const;
  std::uint32_t frameNumber_ = 0;
  SDL_Rect clip_{0, 0, 0, 0};  // the clip of what is drawn straight into the target; empty: none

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
  // A one-to-one copy with blending, straight into a software target by gfx::blendRow (the
  // pixels SDL's blitter gives, several times faster); false when it cannot (a GPU, a texture
  // whose pixels cannot be read).
  bool blendCopy(SDL_Texture* texture, const SDL_Rect& part, const SDL_Rect& dst, const SDL_Rect& hidden);
  SDL_Texture* turned_ = nullptr;  // streaming, grown to the largest turned picture
  int turnedWidth_ = 0, turnedHeight_ = 0;
  std::vector<std::uint32_t> turnedPixels_;
  bool warnedMetrics_ = false;
};

}  // namespace quill::sdl
