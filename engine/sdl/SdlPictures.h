#pragma once
// Picture textures by asset path: the PNG/JPG at the path when one exists, else the
// built-in art for the name (generated once per aspect variant and kept).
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
  SdlPictures(SDL_Renderer* renderer, const AssetStore& assets) : renderer_(renderer), assets_(assets) {}
  ~SdlPictures();
  SdlPictures(const SdlPictures&) = delete;
  SdlPictures& operator=(const SdlPictures&) = delete;

  // Never null for a non-empty name: a file that fails to load falls back to built-in art.
  SDL_Texture* texture(const gfx::PictureRef& picture);
  size_t size() const { return textures_.size(); }
  // Width / height of the picture file, or 1 for built-in art that is always round or
  // square (icons); none for built-in art that takes the element's shape.
  std::optional<float> aspect(const std::string& name);

 private:
  struct Known {
    bool fromFile = false;
    SDL_Texture* file = nullptr;
  };
  const Known& known(const std::string& name);  // loads the file on first sight

  SDL_Renderer* renderer_;
  const AssetStore& assets_;
  std::map<std::string, Known, std::less<>> files_;      // name → file texture, or fromFile false
  std::map<std::string, SDL_Texture*, std::less<>> textures_;  // every texture, by cache key
};

}  // namespace quill::sdl
