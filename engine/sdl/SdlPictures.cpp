#include "engine/sdl/SdlPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/graphics/ArtPack.h"
#include "engine/graphics/BuiltinArt.h"

namespace quill::sdl {

namespace {

// As ARGB8888, the target's format: SDL's blitters and stretchers take their fast paths.
SDL_Texture* upload(SDL_Renderer* renderer, const gfx::Bitmap& bmp) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bmp.width, bmp.height);
  if (!texture) return nullptr;
  void* pixels = nullptr;
  std::vector<std::uint32_t> argb(bmp.pixels.size());
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const gfx::Rgba& p = bmp.pixels[i];
    argb[i] = std::uint32_t{p.a} << 24 | std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b;
  }
  pixels = argb.data();
  if (SDL_UpdateTexture(texture, nullptr, pixels, bmp.width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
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
  for (auto& [key, art] : sized_) SDL_DestroyTexture(art.texture);
}

int SdlPictures::bucketOf(const gfx::PictureRef& picture) {
  // Round and square art looks the same at every shape: one picture, stretched.
  const bool square = aspect(picture.name).has_value();
  return gfx::aspectBucket(square ? 1.0f : picture.aspect);  // gfx::pictureBucket, with files' own proportions
}

const SdlPictures::Base& SdlPictures::base(const std::string& name, int bucket) {
  generatedLookup_.first.assign(name);
  generatedLookup_.second = bucket;
  if (auto it = bases_.find(generatedLookup_); it != bases_.end()) {
    it->second.lastUse = ++clock_;
    return it->second;
  }
  auto key = generatedLookup_;
  gfx::Bitmap bitmap = gfx::bakedOrPainted(name, bucket);
  std::optional<gfx::Rgba> flat;
  if (!bitmap.pixels.empty() &&
      std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [&](const gfx::Rgba& p) { return p == bitmap.pixels.front(); }))
    flat = bitmap.pixels.front();

  const std::size_t bytes = bitmap.pixels.size() * sizeof(gfx::Rgba);
  while (baseBytes_ + bytes > kBaseBudget && !bases_.empty()) {
    auto oldest = bases_.begin();
    for (auto it = bases_.begin(); it != bases_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    baseBytes_ -= oldest->second.bitmap.pixels.size() * sizeof(gfx::Rgba);
    bases_.erase(oldest);
  }
  const bool opaque = !bitmap.pixels.empty() &&
                      std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(), [](const gfx::Rgba& p) { return p.a == 255; });
  baseBytes_ += bytes;
  return bases_.emplace(std::move(key), Base{std::move(bitmap), ++clock_, flat, opaque}).first->second;
}

std::optional<gfx::Rgba> SdlPictures::flatColour(const gfx::PictureRef& picture) {
  if (known(picture.name).fromFile) return std::nullopt;
  return base(picture.name, bucketOf(picture)).flat;
}

bool SdlPictures::opaqueBase(const gfx::PictureRef& picture) {
  if (known(picture.name).fromFile) return false;
  return base(picture.name, bucketOf(picture)).opaque;
}

void SdlPictures::beginFrame() {
  madeThisFrame_ = 0;
  if (++frame_ % 60 == 0)
    for (auto it = sized_.begin(); it != sized_.end();) {
      if (frame_ - it->second.lastFrame < kIdleFrames) {
        ++it;
        continue;
      }
      sizedBytes_ -= it->second.bytes;
      SDL_DestroyTexture(it->second.texture);
      it = sized_.erase(it);
    }
  std::swap(tintsLastFrame_, tintsThisFrame_);
  tintsThisFrame_.clear();
}

SDL_Texture* SdlPictures::uploadSized(gfx::Bitmap& pixels, bool& opaque) {
  opaque = std::all_of(pixels.pixels.begin(), pixels.pixels.end(), [](const gfx::Rgba& p) { return p.a == 255; });
  // Uploaded as ARGB8888 (bytes B, G, R, A): the format the blitters copy fastest.
  for (gfx::Rgba& p : pixels.pixels) std::swap(p.r, p.b);
  // In software, streaming: their pixels can then be read in place (SdlRenderer blends them
  // itself); the software renderer keeps both kinds as plain surfaces.
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, pixels.width,
                                           pixels.height);
  if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.pixels.data(), pixels.width * 4) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  prepare(texture);
  return texture;
}

SdlPictures::SizedTexture SdlPictures::sized(const gfx::PictureRef& picture, int width, int height, gfx::Rgba tint,
                                             Make make) {
  const bool always = make == Make::Now;
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return {};
  if (known(picture.name).fromFile) return {};
  const bool white = tint == gfx::Rgba{255, 255, 255, 255};
  const std::uint32_t packed = white ? 0xffffffffu
                                     : (std::uint32_t{tint.r} << 24 | std::uint32_t{tint.g} << 16 |
                                        std::uint32_t{tint.b} << 8 | tint.a);
  lookup_.name.assign(picture.name);
  lookup_.bucket = bucketOf(picture);
  lookup_.width = width, lookup_.height = height;
  lookup_.tint = packed;
  if (auto it = sized_.find(lookup_); it != sized_.end()) {
    it->second.lastUse = ++clock_;
    it->second.lastFrame = frame_;
    return {it->second.texture, it->second.opaque, !white, it->second.core};
  }
  // Made when the request holds still (asked for in the last frame too): a size or tint
  // that changes every frame (a scale animation, a fade) makes nothing meanwhile, and a new
  // screen's first frame is drawn at once, its textures made for the frame after it.
  bool steady = always;
  if (make == Make::WhenSteady) {
    const TintSeen seen{gfx::nameHash(picture.name), lookup_.bucket, width, height, packed};
    tintsThisFrame_.push_back(seen);
    steady = std::find(tintsLastFrame_.begin(), tintsLastFrame_.end(), seen) != tintsLastFrame_.end();
  }
  if (!white && !steady) return sized(picture, width, height, {255, 255, 255, 255}, make);  // modulated
  if (white && !steady) return {};
  if (!always && madeThisFrame_ >= kNewSizedPerFrame) return {};
  if (!always) ++madeThisFrame_;
  gfx::resample(base(lookup_.name, lookup_.bucket).bitmap, width, height, scratch_);
  if (!white)
    for (gfx::Rgba& p : scratch_.pixels)
      p = {static_cast<std::uint8_t>((p.r * tint.r + 127) / 255), static_cast<std::uint8_t>((p.g * tint.g + 127) / 255),
           static_cast<std::uint8_t>((p.b * tint.b + 127) / 255), static_cast<std::uint8_t>((p.a * tint.a + 127) / 255)};
  const gfx::PixelRect core = gfx::opaqueCore(scratch_);
  bool opaque = false;
  SDL_Texture* texture = uploadSized(scratch_, opaque);
  if (!texture) {
    log::error("cannot upload built-in art for {} at {}x{}: {}", picture.name, width, height, SDL_GetError());
    return {};
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  while (sizedBytes_ + bytes > kSizedBudget && !sized_.empty()) {
    // SDL finishes any queued drawing with a texture before it is destroyed.
    auto oldest = sized_.begin();
    for (auto it = sized_.begin(); it != sized_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    sizedBytes_ -= oldest->second.bytes;
    SDL_DestroyTexture(oldest->second.texture);
    sized_.erase(oldest);
  }
  sizedBytes_ += bytes;
  sized_.emplace(lookup_, Sized{texture, bytes, ++clock_, opaque, frame_, core});
  return {texture, opaque, !white, core};
}

const std::vector<std::uint32_t>* SdlPictures::sizedPixels(const gfx::PictureRef& picture, int width, int height, Make make) {
  const bool always = make == Make::Now;
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || known(picture.name).fromFile) return nullptr;
  lookup_.name.assign(picture.name);
  lookup_.bucket = bucketOf(picture);
  lookup_.width = width, lookup_.height = height;
  lookup_.tint = 0xffffffffu;
  if (auto it = pixels_.find(lookup_); it != pixels_.end()) {
    it->second.lastUse = ++clock_;
    return &it->second.argb;
  }
  if (make == Make::Never || (!always && madeThisFrame_ >= kNewSizedPerFrame)) return nullptr;
  if (!always) ++madeThisFrame_;
  gfx::resample(base(lookup_.name, lookup_.bucket).bitmap, width, height, scratch_);
  std::vector<std::uint32_t> argb(scratch_.pixels.size());
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const gfx::Rgba& p = scratch_.pixels[i];
    argb[i] = std::uint32_t{p.a} << 24 | std::uint32_t{p.r} << 16 | std::uint32_t{p.g} << 8 | p.b;
  }
  const std::size_t bytes = argb.size() * 4;
  while (pixelsBytes_ + bytes > kPixelsBudget && !pixels_.empty()) {
    auto oldest = pixels_.begin();
    for (auto it = pixels_.begin(); it != pixels_.end(); ++it)
      if (it->second.lastUse < oldest->second.lastUse) oldest = it;
    pixelsBytes_ -= oldest->second.argb.size() * 4;
    pixels_.erase(oldest);
  }
  pixelsBytes_ += bytes;
  return &pixels_.emplace(lookup_, Pixels{std::move(argb), ++clock_}).first->second.argb;
}

SdlPictures::SizedTexture SdlPictures::peek(const gfx::PictureRef& picture, int width, int height, gfx::Rgba tint) {
  if (known(picture.name).fromFile) return {};
  lookup_.name.assign(picture.name);
  lookup_.bucket = bucketOf(picture);
  lookup_.width = width, lookup_.height = height;
  const bool white = tint == gfx::Rgba{255, 255, 255, 255};
  for (int pass = 0; pass < 2; ++pass) {
    const bool asWhite = white || pass == 1;
    lookup_.tint = asWhite ? 0xffffffffu
                           : (std::uint32_t{tint.r} << 24 | std::uint32_t{tint.g} << 16 | std::uint32_t{tint.b} << 8 | tint.a);
    if (auto it = sized_.find(lookup_); it != sized_.end()) return {it->second.texture, it->second.opaque, !asWhite, it->second.core};
    if (white) break;
  }
  return {};
}

std::optional<float> SdlPictures::aspect(const std::string& name) {
  const Known& k = known(name);
  if (k.fromFile) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(k.file, nullptr, nullptr, &w, &h) == 0 && h > 0) return static_cast<float>(w) / static_cast<float>(h);
    return std::nullopt;
  }
  return k.natural;
}

const SdlPictures::Known& SdlPictures::known(const std::string& name) {
  auto it = known_.find(name);
  if (it != known_.end()) return it->second;
  Known k;
  k.natural = gfx::naturalAspect(name);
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

  const int bucket = bucketOf(picture);
  generatedLookup_.first.assign(picture.name);
  generatedLookup_.second = bucket;
  if (auto it = generated_.find(generatedLookup_); it != generated_.end()) {
    it->second.lastUse = ++clock_;
    return it->second.texture;
  }
  SDL_Texture* texture = upload(renderer_, base(picture.name, bucket).bitmap);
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
  generated_.emplace(generatedLookup_, Generated{texture, ++clock_});
  return texture;
}

}  // namespace quill::sdl
