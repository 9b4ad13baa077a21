#pragma once
// Text with SDL2_ttf: the font metrics the layout uses, and the textures of laid-out text.
//
// Metrics are measured once at a large size and given in em, so a layout holds at every
// size it is drawn at. Font files are read into memory once: the faces opened for each
// pixel size hold no file descriptor, and at most kMaxFonts of them stay open (least
// recently used closed first). Textures are rendered white and coloured at draw time, so
// one serves every colour and fade. Each laid-out text keeps one texture per piece at the
// pixel size it is drawn at; they go when the layout goes (its label changed), when unused
// for a while, or oldest first when all of them pass kTextureBudget bytes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/graphics/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace quill::sdl {

struct FontFiles {
  std::filesystem::path regular = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
  // Tried in order for characters the main font lacks (arrows, stars, check marks …);
  // missing files are skipped.
  std::vector<std::filesystem::path> fallbacks = {"/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
                                                  "/usr/share/fonts/truetype/noto/NotoSansSymbols-Regular.ttf",
                                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
};

class SdlText final : public gfx::FontMetrics {
 public:
  static constexpr int kMeasurePixels = 256;   // the size metrics are taken at
  static constexpr int kMaxPixels = 1024;      // larger text is drawn scaled up
  static constexpr int kMaxFonts = 24;         // open faces besides the measuring ones
  static constexpr std::size_t kTextureBudget = std::size_t{16} << 20;

  // Throws SdlError when SDL2_ttf cannot start or the regular font cannot be read.
  SdlText(SDL_Renderer* renderer, FontFiles files = {});
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  float width(std::string_view utf8, bool bold) override;
  Line line(bool bold) override;

  struct Piece {
    SDL_Texture* texture = nullptr;  // null for blank or unrenderable text
    int width = 0, height = 0;
    int ascent = 0;  // from the texture's top to the main face's baseline
  };
  struct Rendered {
    int pixelSize = 0;                          // the size the textures were rendered at
    const std::vector<Piece>* pieces = nullptr;  // one per piece of the layout, in order
    bool coloured = false;  // the colours are in the textures (else white, for modulation)
  };
  // The layout's pieces as textures for drawing at `pixels` font size in `colour` (the
  // label's; runs with a colour of their own keep it, with the label's alpha). While the
  // text holds still (size and colour as in the last frame it was drawn, or drawn for the
  // first time) they are rendered at that size rounded, in their colours, to be copied one
  // to one; while it scales or fades, white at a size of a ladder of ~6 % steps at or above
  // it (so an animation reuses a few renderings) and coloured at draw time. Capped at
  // kMaxPixels and at what a texture can hold. Valid until endFrame(). A caller that knows
  // whether the text moves (it compares frames itself) says so in `moving`.
  Rendered render(const std::shared_ptr<const gfx::TextLayout>& layout, float pixels, gfx::Rgba colour,
                  std::optional<bool> moving = std::nullopt);
  // The pixel size render() uses for a font size and the widest piece (in em).
  int pixelSizeFor(float pixels, float widestEm) const;
  // The size a still text is rendered at: `pixels` rounded, within the same caps.
  int exactPixelSize(float pixels, float widestEm) const;

  // One piece rendered now (white, or in `colour`); the caller destroys the texture.
  Piece renderPiece(std::string_view utf8, int pixelSize, bool bold, const gfx::Rgba* colour = nullptr);

  // Counts the layout's textures as used this frame without drawing them (text that is not
  // redrawn because it did not change, but may be any frame).
  void keep(std::uint64_t serial) {
    if (const auto it = rendered_.find(serial); it != rendered_.end()) it->second.lastUsed = frame_;
  }
  // Frame bookkeeping: frees the textures of layouts that are gone or were not drawn for
  // `maxIdleFrames` frames, then the oldest until within the budget.
  void endFrame(std::uint64_t maxIdleFrames = 120);
  std::size_t cachedPieces() const { return textures_; }
  std::size_t cachedBytes() const { return bytes_; }
  std::size_t openFonts() const { return fonts_.size(); }

 private:
  struct FaceFile {
    std::filesystem::path path;
    std::vector<unsigned char> bytes;
  };
  struct OpenFont {
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
  };
  struct RenderedLayout {
    std::weak_ptr<const gfx::TextLayout> layout;
    int pixelSize = 0;
    std::vector<Piece> pieces;
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
    bool coloured = false;
    gfx::Rgba colour;         // baked in when coloured
    float lastPixels = -1;    // asked for in the frame it was last drawn
    gfx::Rgba lastColour;
  };

  // Face 0 is the main face (regular or bold); 1 … are the fallbacks.
  TTF_Font* font(int pixelSize, bool bold, int face = 0);
  TTF_Font* open(const FaceFile& file, int pixelSize);
  // The text cut into runs of one face each.
  using Segments = std::vector<std::pair<int, std::string>>;
  Segments segments(std::string_view utf8, bool bold);
  int faceFor(char32_t codePoint, bool bold);
  SDL_Surface* renderSurface(std::string_view utf8, int pixelSize, bool bold, int& ascent);
  void release(RenderedLayout& entry);

  SDL_Renderer* renderer_;
  std::vector<FaceFile> faces_;  // regular, bold, then the fallbacks that exist
  std::size_t fallbacks_ = 0;
  int maxTextureSide_ = 8192;
  std::map<std::tuple<int, bool, int>, OpenFont> fonts_;
  std::uint64_t fontClock_ = 0;
  std::unordered_map<char32_t, int> faceOfCodePoint_[2];  // regular, bold
  std::unordered_map<std::string, float> widths_[2];      // em, regular and bold
  std::unordered_map<std::uint64_t, RenderedLayout> rendered_;  // by layout serial
  std::size_t textures_ = 0, bytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace quill::sdl
