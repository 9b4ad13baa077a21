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
  for (auto& [key, texture] : files_) SDL_DestroyTexture(texture);
  for (auto& [key, art] : generated_) SDL_DestroyTexture(art.texture);
}

std::optional<float> SdlPictures::aspect(const std::string& name) {
  if (const Known& k = known(name); k.fromFile) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(k.file, nullptr, nullptr, &w, &h) == 0 && h > 0) return static_cast<float>(w) / static_cast<float>(h);
    return std::nullopt;
  }
  return gfx::naturalAspect(name);
}

const SdlPictures::Known& SdlPictures::known(const std::string& name) {
  auto it = known_.find(name);
  if (it != known_.end()) return it->second;
  Known k;
  if (auto file = assets_.find(name, AssetKind::Picture)) {
    k.file = IMG_LoadTexture(renderer_, file->string().c_str());
    if (k.file) {
      k.fromFile = true;
      prepare(k.file);
      files_.emplace(name, k.file);
    } else {
      log::warning("picture {} could not be read ({}); drawing built-in art", file->string(), IMG_GetError());
    }
  }
  return known_.emplace(name, k).first->second;
}

SDL_Texture* SdlPictures::texture(const gfx::PictureRef& picture) {
  if (const Known& k = known(picture.name); k.fromFile) return k.file;

  // Round and square art looks the same at every shape: one texture, stretched.
  const bool square = aspect(picture.name).has_value();
  const int bucket = gfx::aspectBucket(square ? 1.0f : picture.aspect);
  std::string key = picture.name + "#" + std::to_string(bucket);
  if (auto it = generated_.find(key); it != generated_.end()) {
    it->second.lastUse = ++clock_;
    return it->second.texture;
  }
  SDL_Texture* texture = upload(renderer_, gfx::generateArt(picture.name, gfx::bucketAspect(bucket)));
  if (!texture) {
    log::error("cannot upload built-in art for {}: {}", picture.name, SDL_GetError());
    return nullptr;
  }
  prepare(texture);
  if (generated_.size() >= kMaxGenerated) {
    // SDL finishes any queued drawing with a texture before it is destroyed.
    auto oldest = generated_.begin();
    for (auto it = generated_.begin(); it != generated_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    SDL_DestroyTexture(oldest->second.texture);
    generated_.erase(oldest);
  }
  generated_.emplace(std::move(key), Generated{texture, ++clock_});
  return texture;
}

}  // namespace quill::sdl
