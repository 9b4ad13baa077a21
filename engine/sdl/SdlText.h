#pragma once
// Text with SDL2_ttf: fonts per pixel size, measuring for the layout, and rendered
// line pieces kept as textures. Pieces are rendered white and coloured at draw time,
// so one texture serves every colour and fade of the same text; textures unused for
// a while are evicted.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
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

class SdlText final : public gfx::TextMeasurer {
 public:
  // Throws SdlError when SDL2_ttf cannot start or the regular font cannot be opened.
  SdlText(SDL_Renderer* renderer, FontFiles files = {});
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  float width(std::string_view utf8, int pixelSize, bool bold) override;
  float lineHeight(int pixelSize, bool bold) override;

  struct Piece {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // The white texture of one line piece (null texture for empty or unrenderable text).
  Piece piece(const std::string& utf8, int pixelSize, bool bold);

  // Frame bookkeeping: pieces not used for `maxIdleFrames` frames are destroyed.
  void endFrame(std::uint64_t maxIdleFrames = 180);
  size_t cachedPieces() const { return pieces_.size(); }

 private:
  // Font 0 is the main face (regular or bold); 1 … are the fallbacks.
  TTF_Font* font(int pixelSize, bool bold, int face = 0);
  // The text cut into runs of one face each.
  using Segments = std::vector<std::pair<int, std::string>>;
  Segments segments(const std::string& utf8, bool bold);
  int faceFor(char32_t codePoint, bool bold);
  SDL_Surface* render(const std::string& utf8, int pixelSize, bool bold);

  struct CachedPiece {
    Piece piece;
    std::uint64_t lastUsed = 0;
  };
  using Key = std::tuple<std::string, int, bool>;
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };

  SDL_Renderer* renderer_;
  FontFiles files_;
  std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
  std::vector<std::filesystem::path> fallbacks_;  // the fallback files that exist
  std::unordered_map<char32_t, int> faceOfCodePoint_[2];  // regular, bold
  std::unordered_map<Key, CachedPiece, KeyHash> pieces_;
  std::unordered_map<Key, float, KeyHash> widths_;
  std::uint64_t frame_ = 0;
};

}  // namespace quill::sdl
