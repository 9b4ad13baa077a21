#pragma once
// Picture textures by asset path: the PNG/JPG at the path when one exists, else the
// built-in art for the name. Round and square art (coins, stars, icons) is generated once;
// art that takes the element's shape once per aspect bucket. Generated textures are
// bounded (least recently used freed first); they can always be made again.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/Assets.h"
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
  // Textures held: picture files and generated art.
  size_t size() const { return files_.size() + generated_.size(); }
  // Width / height of the picture file, or 1 for built-in art that is always round or
  // square (icons); none for built-in art that takes the element's shape.
  std::optional<float> aspect(const std::string& name);

 private:
  struct Known {
    bool fromFile = false;
    SDL_Texture* file = nullptr;
  };
  struct Generated {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUse = 0;
  };
  const Known& known(const std::string& name);  // loads the file on first sight

  SDL_Renderer* renderer_;
  const AssetStore& assets_;
  std::map<std::string, Known, std::less<>> known_;       // name → file texture, or fromFile false
  std::map<std::string, SDL_Texture*, std::less<>> files_;  // picture files, by name
  std::map<std::string, Generated, std::less<>> generated_;  // built-in art, by name and aspect bucket
  std::uint64_t clock_ = 0;
};

}  // namespace quill::sdl
