#include "engine/sdl/SdlPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"
#include "engine/graphics/BuiltinArt.h"

namespace quill::sdl {

namespace {

SDL_Texture* upload(SDL_Renderer* renderer, const gfx::Bitmap& bmp) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<gfx::Rgba*>(bmp.pixels.data()), bmp.width, bmp.height,
                                                            32, bmp.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

void prepare(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

}  // namespace

SdlPictures::~SdlPictures() {
  for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
}

SDL_Texture* SdlPictures::texture(const gfx::PictureRef& picture) {
  auto known = files_.find(picture.name);
  if (known == files_.end()) {
    Known k;
    if (auto file = assets_.find(picture.name, AssetKind::Picture)) {
      k.file = IMG_LoadTexture(renderer_, file->string().c_str());
      if (k.file) {
        k.fromFile = true;
        prepare(k.file);
        textures_.emplace(picture.name, k.file);
      } else {
        log::warning("picture {} could not be read ({}); drawing built-in art", file->string(), IMG_GetError());
      }
    }
    known = files_.emplace(picture.name, k).first;
  }
  if (known->second.fromFile) return known->second.file;

  const int bucket = gfx::aspectBucket(picture.aspect);
  std::string key = picture.name + "#" + std::to_string(bucket);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  SDL_Texture* texture = upload(renderer_, gfx::generateArt(picture.name, gfx::bucketAspect(bucket)));
  if (!texture) {
    log::error("cannot upload built-in art for {}: {}", picture.name, SDL_GetError());
    return nullptr;
  }
  prepare(texture);
  textures_.emplace(std::move(key), texture);
  return texture;
}

}  // namespace quill::sdl
