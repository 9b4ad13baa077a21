#pragma once
// Picture textures by asset path: the PNG/JPG at the path when one exists, else the
// built-in art for the name. Round and square art (coins, stars, icons) is generated once;
// art that takes the element's shape once per aspect bucket. Generated textures are
// bounded (least recently used freed first); they can always be made again.
//
// Upright pictures are drawn one to one from textures made at the size they show at
// (sized(): the built-in art's picture resampled once), so a frame copies pixels instead
// of sampling triangles. Those are bounded in bytes; a size is made once it was asked for
// in two frames running, so a picture whose size changes every frame (a scale animation) is
// drawn stretched from the picture's own texture until it settles, and a new screen shows
// at once (the renderer then asks for one more frame).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/graphics/Bitmap.h"
#include "engine/graphics/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace quill::sdl {

class SdlPictures {
 public:
  static constexpr std::size_t kMaxGenerated = 128;

  SdlPictures(SDL_Renderer* renderer, const AssetStore& assets) : renderer_(renderer), assets_(assets) {}
  ~SdlPictures();
  SdlPictures(const SdlPictures&) = delete;
  SdlPictures& operator=(const SdlPictures&) = delete;

  // Never null for a non-empty name: a file that fails to load falls back to built-in art.
  // Valid until the next call (a generated texture may then be freed).
  SDL_Texture* texture(const gfx::PictureRef& picture);
  // The built-in picture made at exactly width × height pixels, or a null texture when the
  // picture is a file or this frame made its share of new ones already (unless `always`).
  // Opaque pictures can be copied without blending.
  // With a tint other than opaque white the tint is baked in (a texture per colour, so a
  // copy blends without modulation, which SDL's blitters do far slower); a tint is baked
  // once it was asked for in two frames running (a fade changes it every frame) or at
  // once with `always`. Else `tinted` is false and the caller modulates the white one.
  struct SizedTexture {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    bool tinted = false;
    gfx::PixelRect core;  // fully opaque inside (texture pixels), copied without blending
  };
  SizedTexture sized(const gfx::PictureRef& picture, int width, int height, gfx::Rgba tint, bool always = false) {
    return sized(picture, width, height, tint, always ? Make::Now : Make::WhenSteady);
  }
  // When a missing texture is made: asked for in two frames running (at most
  // kNewSizedPerFrame a frame), now (not counted against that), or not at all (a caller
  // that knows the request is not steady: it gets what exists).
  enum class Make { WhenSteady, Now, Never };
  SizedTexture sized(const gfx::PictureRef& picture, int width, int height, gfx::Rgba tint, Make make);
  // The built-in picture's pixels at width × height as ARGB8888 words (untinted), for a
  // renderer that turns them itself; null for files or when this frame made its share.
  const std::vector<std::uint32_t>* sizedPixels(const gfx::PictureRef& picture, int width, int height, bool always) {
    return sizedPixels(picture, width, height, always ? Make::Now : Make::WhenSteady);
  }
  // WhenSteady here: within the frame's share of new ones.
  const std::vector<std::uint32_t>* sizedPixels(const gfx::PictureRef& picture, int width, int height, Make make);
  static constexpr std::size_t kPixelsBudget = std::size_t{8} << 20;
  // What sized() would give now, without making anything or counting the request.
  SizedTexture peek(const gfx::PictureRef& picture, int width, int height, gfx::Rgba tint);
  // The one colour of a built-in picture that is a single colour ("white"), drawn as a fill.
  std::optional<gfx::Rgba> flatColour(const gfx::PictureRef& picture);
  // Whether the built-in picture as painted is opaque everywhere, so its own texture
  // stretched over a rectangle (a stand-in) covers it; false for files.
  bool opaqueBase(const gfx::PictureRef& picture);
  // Starts a frame's count of new sized textures.
  void beginFrame();
  static constexpr int kNewSizedPerFrame = 24;
  static constexpr std::size_t kSizedBudget = std::size_t{24} << 20;
  static constexpr std::size_t kBaseBudget = std::size_t{6} << 20;
  // Sized textures not drawn for this many frames are freed (a screen left behind).
  static constexpr std::uint64_t kIdleFrames = 300;
  std::size_t sizedBytes() const { return sizedBytes_; }
  bool isFile(const std::string& name) { return known(name).fromFile; }
  // Textures held: picture files and generated art.
  size_t size() const { return files_.size() + generated_.size(); }
  // Width / height of the picture file, or 1 for built-in art that is always round or
  // square (icons); none for built-in art that takes the element's shape.
  std::optional<float> aspect(const std::string& name);

 private:
  struct Known {
    bool fromFile = false;
    SDL_Texture* file = nullptr;
    std::optional<float> natural;  // the built-in art's own proportions, looked up once
  };
  struct Generated {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUse = 0;
  };
  const Known& known(const std::string& name);  // loads the file on first sight
  struct Base {
    gfx::Bitmap bitmap;
    std::uint64_t lastUse = 0;
    std::optional<gfx::Rgba> flat;  // every pixel this colour
    bool opaque = false;            // every pixel opaque
  };
  struct Sized {
    SDL_Texture* texture = nullptr;
    std::size_t bytes = 0;
    std::uint64_t lastUse = 0;
    bool opaque = false;
    std::uint64_t lastFrame = 0;
    gfx::PixelRect core;
  };
  // The built-in picture as painted (generated once per name and aspect bucket, bounded).
  const Base& base(const std::string& name, int bucket);
  int bucketOf(const gfx::PictureRef& picture);

  SDL_Renderer* renderer_;
  const AssetStore& assets_;
  std::map<std::string, Known, std::less<>> known_;       // name → file texture, or fromFile false
  std::map<std::string, SDL_Texture*, std::less<>> files_;  // picture files, by name
  std::map<std::pair<std::string, int>, Generated> generated_;  // built-in art, by name and aspect bucket
  std::pair<std::string, int> generatedLookup_;
  std::map<std::pair<std::string, int>, Base> bases_;      // painted pictures, by name and bucket
  std::size_t baseBytes_ = 0;
  struct SizedKey {
    std::string name;
    int bucket, width, height;
    std::uint32_t tint;  // RGBA packed; 0xffffffff for none
    auto operator<=>(const SizedKey&) const = default;
  };
  // A tinted look-up of the last frame and this one, by value (no allocation).
  struct TintSeen {
    std::uint32_t name;
    int bucket, width, height;
    std::uint32_t tint;
    bool operator==(const TintSeen&) const = default;
  };
  std::vector<TintSeen> tintsLastFrame_, tintsThisFrame_;
  struct Pixels {
    std::vector<std::uint32_t> argb;
    std::uint64_t lastUse = 0;
  };
  std::map<SizedKey, Pixels, std::less<>> pixels_;
  std::size_t pixelsBytes_ = 0;
  SDL_Texture* uploadSized(gfx::Bitmap& pixels, bool& opaque);  // swaps pixels to ARGB
  std::map<SizedKey, Sized, std::less<>> sized_;
  std::size_t sizedBytes_ = 0;
  gfx::Bitmap scratch_;  // resampled pixels before upload
  SizedKey lookup_;      // reused key: a look-up does not allocate once the name fits
  int madeThisFrame_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t clock_ = 0;
};

}  // namespace quill::sdl
