#include "engine/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "engine/Log.h"
#include "engine/sdl/SdlError.h"

namespace quill::sdl {

namespace {
constexpr int kMinPixels = 4, kMaxPixels = 512;
}

size_t SdlText::KeyHash::operator()(const Key& k) const {
  return std::hash<std::string>()(std::get<0>(k)) ^ (static_cast<size_t>(std::get<1>(k)) * 2654435761u) ^
         (std::get<2>(k) ? 0x9E3779B9u : 0u);
}

SdlText::SdlText(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer), files_(std::move(files)) {
  if (TTF_Init() != 0) fail("cannot start the font renderer");
  TTF_Font* probe = TTF_OpenFont(files_.regular.string().c_str(), 16);
  if (!probe) {
    TTF_Quit();
    throw SdlError("cannot open the font " + files_.regular.string() + ": " + TTF_GetError());
  }
  fonts_[{16, false}] = probe;
}

SdlText::~SdlText() {
  for (auto& [key, cached] : pieces_) SDL_DestroyTexture(cached.piece.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* SdlText::font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  auto it = fonts_.find({pixelSize, bold});
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? files_.bold : files_.regular).string().c_str(), pixelSize);
  if (!f && bold) {
    log::warning("bold font {} unavailable ({}); using the regular one", files_.bold.string(), TTF_GetError());
    f = TTF_OpenFont(files_.regular.string().c_str(), pixelSize);
  }
  if (!f) fail("cannot open a font at " + std::to_string(pixelSize) + " px");
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[{pixelSize, bold}] = f;
  return f;
}

float SdlText::width(std::string_view utf8, int pixelSize, bool bold) {
  Key key{std::string(utf8), pixelSize, bold};
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font(pixelSize, bold), std::get<0>(key).c_str(), &w, &h) != 0) w = 0;
  if (widths_.size() > 20000) widths_.clear();  // bound memory for endless varying texts
  widths_.emplace(std::move(key), static_cast<float>(w));
  return static_cast<float>(w);
}

float SdlText::lineHeight(int pixelSize, bool bold) { return static_cast<float>(TTF_FontLineSkip(font(pixelSize, bold))); }

SdlText::Piece SdlText::piece(const std::string& utf8, int pixelSize, bool bold) {
  if (utf8.empty() || utf8.find_first_not_of(' ') == std::string::npos) return {};
  Key key{utf8, pixelSize, bold};
  auto it = pieces_.find(key);
  if (it == pieces_.end()) {
    Piece p;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font(pixelSize, bold), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface) {
      p.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      p.width = surface->w;
      p.height = surface->h;
      SDL_FreeSurface(surface);
      if (p.texture) {
        SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
      }
    }
    if (!p.texture) log::warning("cannot render text \"{}\": {}", utf8, TTF_GetError());
    it = pieces_.emplace(std::move(key), CachedPiece{p, frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.piece;
}

void SdlText::endFrame(std::uint64_t maxIdleFrames) {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = pieces_.begin(); it != pieces_.end();) {
    if (frame_ - it->second.lastUsed > maxIdleFrames) {
      SDL_DestroyTexture(it->second.piece.texture);
      it = pieces_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace quill::sdl
