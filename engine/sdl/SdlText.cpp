#include "engine/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <utf8.h>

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
  fonts_[{16, false, 0}] = probe;
  for (const auto& f : files_.fallbacks)
    if (std::filesystem::exists(f)) fallbacks_.push_back(f);
}

SdlText::~SdlText() {
  for (auto& [key, cached] : pieces_) SDL_DestroyTexture(cached.piece.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* SdlText::font(int pixelSize, bool bold, int face) {
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  auto it = fonts_.find({pixelSize, bold, face});
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = nullptr;
  if (face > 0) {
    f = TTF_OpenFont(fallbacks_[static_cast<size_t>(face - 1)].string().c_str(), pixelSize);
    if (f && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (!f) f = font(pixelSize, bold, 0);  // an unreadable fallback: draw the main face's box
  } else {
    f = TTF_OpenFont((bold ? files_.bold : files_.regular).string().c_str(), pixelSize);
    if (!f && bold) {
      log::warning("bold font {} unavailable ({}); using the regular one", files_.bold.string(), TTF_GetError());
      f = TTF_OpenFont(files_.regular.string().c_str(), pixelSize);
    }
    if (!f) fail("cannot open a font at " + std::to_string(pixelSize) + " px");
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[{pixelSize, bold, face}] = f;
  return f;
}

int SdlText::faceFor(char32_t cp, bool bold) {
  auto& known = faceOfCodePoint_[bold ? 1 : 0];
  if (auto it = known.find(cp); it != known.end()) return it->second;
  int face = 0;
  if (cp >= 0x80 && !TTF_GlyphIsProvided32(font(16, bold, 0), cp)) {
    for (size_t i = 0; i < fallbacks_.size(); ++i)
      if (TTF_GlyphIsProvided32(font(16, bold, static_cast<int>(i + 1)), cp)) {
        face = static_cast<int>(i + 1);
        break;
      }
  }
  known.emplace(cp, face);
  return face;
}

SdlText::Segments SdlText::segments(const std::string& utf8, bool bold) {
  Segments out;
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || fallbacks_.empty()) {
    out.emplace_back(0, utf8);
    return out;
  }
  auto it = utf8.begin();
  while (it != utf8.end()) {
    const auto start = it;
    char32_t cp = 0xFFFD;
    try {
      cp = static_cast<char32_t>(utf8::next(it, utf8.end()));
    } catch (const utf8::exception&) {
      it = start + 1;  // a broken byte: let the main face show it
    }
    const int face = faceFor(cp, bold);
    if (out.empty() || out.back().first != face) out.emplace_back(face, std::string());
    out.back().second.append(start, it);
  }
  return out;
}

float SdlText::width(std::string_view utf8, int pixelSize, bool bold) {
  Key key{std::string(utf8), pixelSize, bold};
  if (auto it = widths_.find(key); it != widths_.end()) return it->second;
  int total = 0;
  for (const auto& [face, text] : segments(std::get<0>(key), bold)) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font(pixelSize, bold, face), text.c_str(), &w, &h) == 0) total += w;
  }
  if (widths_.size() > 20000) widths_.clear();  // bound memory for endless varying texts
  widths_.emplace(std::move(key), static_cast<float>(total));
  return static_cast<float>(total);
}

float SdlText::lineHeight(int pixelSize, bool bold) { return static_cast<float>(TTF_FontLineSkip(font(pixelSize, bold))); }

SDL_Surface* SdlText::render(const std::string& utf8, int pixelSize, bool bold) {
  const SDL_Color white{255, 255, 255, 255};
  const Segments parts = segments(utf8, bold);
  if (parts.size() == 1) return TTF_RenderUTF8_Blended(font(pixelSize, bold, parts[0].first), utf8.c_str(), white);
  // Several faces: render each and set them side by side on a shared baseline.
  std::vector<SDL_Surface*> rendered;
  int width = 0, ascent = 0, descent = 0;
  for (const auto& [face, text] : parts) {
    TTF_Font* f = font(pixelSize, bold, face);
    ascent = std::max(ascent, TTF_FontAscent(f));
    descent = std::max(descent, -TTF_FontDescent(f));
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    rendered.push_back(s);
    if (s) width += s->w;
  }
  SDL_Surface* line = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  int x = 0;
  for (size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    if (line) {
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // pieces do not overlap: copy alpha as it is
      SDL_Rect at{x, ascent - TTF_FontAscent(font(pixelSize, bold, parts[i].first)), s->w, s->h};
      SDL_BlitSurface(s, nullptr, line, &at);
    }
    x += s->w;
    SDL_FreeSurface(s);
  }
  return line;
}

SdlText::Piece SdlText::piece(const std::string& utf8, int pixelSize, bool bold) {
  if (utf8.empty() || utf8.find_first_not_of(' ') == std::string::npos) return {};
  Key key{utf8, pixelSize, bold};
  auto it = pieces_.find(key);
  if (it == pieces_.end()) {
    Piece p;
    SDL_Surface* surface = render(utf8, pixelSize, bold);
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
