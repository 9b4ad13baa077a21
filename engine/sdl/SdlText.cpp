#include "engine/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/sdl/SdlError.h"

namespace quill::sdl {

namespace {

std::vector<unsigned char> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return {};
  return bytes;
}

}  // namespace

SdlText::SdlText(SDL_Renderer* renderer, FontFiles files) : renderer_(renderer) {
  if (TTF_Init() != 0) fail("cannot start the font renderer");
  faces_.push_back({files.regular, readFile(files.regular)});
  faces_.push_back({files.bold, readFile(files.bold)});
  for (const auto& f : files.fallbacks)
    if (std::filesystem::exists(f)) faces_.push_back({f, readFile(f)});
  fallbacks_ = faces_.size() - 2;
  TTF_Font* probe = faces_[0].bytes.empty() ? nullptr : open(faces_[0], kMeasurePixels);
  if (!probe) {
    TTF_Quit();
    throw SdlError("cannot open the font " + files.regular.string() + ": " + TTF_GetError());
  }
  TTF_CloseFont(probe);
  if (faces_[1].bytes.empty()) {
    log::warning("bold font {} unavailable; drawing bold with the regular one", files.bold.string());
    faces_[1].bytes = faces_[0].bytes;
  }
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
    maxTextureSide_ = std::min({maxTextureSide_, info.max_texture_width, info.max_texture_height});
}

SdlText::~SdlText() {
  for (auto& [serial, entry] : rendered_) release(entry);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f.font);
  TTF_Quit();
}

// ---------------------------------------------------------------- faces

TTF_Font* SdlText::open(const FaceFile& file, int pixelSize) {
  // The bytes stay alive as long as this object; the RWops goes with the font.
  SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
  return rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
}

TTF_Font* SdlText::font(int pixelSize, bool bold, int face) {
  pixelSize = std::clamp(pixelSize, 2, kMaxPixels);
  const auto key = std::make_tuple(pixelSize, bold, face);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUse = ++fontClock_;
    return it->second.font;
  }
  TTF_Font* f = nullptr;
  if (face > 0) {
    f = open(faces_[static_cast<size_t>(1 + face)], pixelSize);
    if (!f) return font(pixelSize, bold, 0);  // an unreadable fallback: draw the main face's box
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  } else {
    f = open(faces_[bold ? 1 : 0], pixelSize);
    if (!f && bold) {
      f = open(faces_[0], pixelSize);
      if (f) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    if (!f) fail("cannot open a font at " + std::to_string(pixelSize) + " px");
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // Bound the open faces; the measuring ones stay. A face used by the caller just now is
  // never the least recently used one.
  std::size_t open = 0;
  for (const auto& [k, o] : fonts_) open += std::get<0>(k) != kMeasurePixels;
  if (pixelSize != kMeasurePixels && open >= static_cast<size_t>(kMaxFonts)) {
    auto oldest = fonts_.end();
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it)
      if (std::get<0>(it->first) != kMeasurePixels && (oldest == fonts_.end() || it->second.lastUse < oldest->second.lastUse)) oldest = it;
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  fonts_.emplace(key, OpenFont{f, ++fontClock_});
  return f;
}

int SdlText::faceFor(char32_t cp, bool bold) {
  auto& known = faceOfCodePoint_[bold ? 1 : 0];
  if (auto it = known.find(cp); it != known.end()) return it->second;
  int face = 0;
  if (cp >= 0x80 && !TTF_GlyphIsProvided32(font(kMeasurePixels, bold, 0), cp)) {
    for (size_t i = 0; i < fallbacks_; ++i)
      if (TTF_GlyphIsProvided32(font(kMeasurePixels, bold, static_cast<int>(i + 1)), cp)) {
        face = static_cast<int>(i + 1);
        break;
      }
  }
  known.emplace(cp, face);
  return face;
}

SdlText::Segments SdlText::segments(std::string_view utf8, bool bold) {
  Segments out;
  const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || fallbacks_ == 0) {
    out.emplace_back(0, std::string(utf8));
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

// ---------------------------------------------------------------- metrics

float SdlText::width(std::string_view utf8, bool bold) {
  auto& cache = widths_[bold ? 1 : 0];
  std::string key(utf8);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  int total = 0;
  for (const auto& [face, text] : segments(utf8, bold)) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font(kMeasurePixels, bold, face), text.c_str(), &w, &h) == 0) total += w;
  }
  const float em = static_cast<float>(total) / kMeasurePixels;
  if (cache.size() > 20000) cache.clear();  // bound memory for endless varying texts
  cache.emplace(std::move(key), em);
  return em;
}

gfx::FontMetrics::Line SdlText::line(bool bold) {
  TTF_Font* f = font(kMeasurePixels, bold, 0);
  return {static_cast<float>(TTF_FontLineSkip(f)) / kMeasurePixels, static_cast<float>(TTF_FontAscent(f)) / kMeasurePixels};
}

// ---------------------------------------------------------------- rendering

SDL_Surface* SdlText::renderSurface(std::string_view utf8, int pixelSize, bool bold, int& ascent) {
  const SDL_Color white{255, 255, 255, 255};
  const Segments parts = segments(utf8, bold);
  ascent = TTF_FontAscent(font(pixelSize, bold, 0));
  if (parts.size() == 1 && parts[0].first == 0) return TTF_RenderUTF8_Blended(font(pixelSize, bold, 0), parts[0].second.c_str(), white);
  // Several faces: render each and set them side by side on the main face's baseline,
  // which sits as far down as the tallest face needs.
  std::vector<SDL_Surface*> rendered;
  int width = 0, top = ascent, bottom = -TTF_FontDescent(font(pixelSize, bold, 0));
  for (const auto& [face, text] : parts) {
    TTF_Font* f = font(pixelSize, bold, face);
    top = std::max(top, TTF_FontAscent(f));
    bottom = std::max(bottom, -TTF_FontDescent(f));
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    rendered.push_back(s);
    if (s) width += s->w;
  }
  SDL_Surface* line = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, top + bottom, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
  int x = 0;
  for (size_t i = 0; i < rendered.size(); ++i) {
    SDL_Surface* s = rendered[i];
    if (!s) continue;
    if (line) {
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // pieces do not overlap: copy alpha as it is
      SDL_Rect at{x, top - TTF_FontAscent(font(pixelSize, bold, parts[i].first)), s->w, s->h};
      SDL_BlitSurface(s, nullptr, line, &at);
    }
    x += s->w;
    SDL_FreeSurface(s);
  }
  ascent = top;
  return line;
}

SdlText::Piece SdlText::renderPiece(std::string_view utf8, int pixelSize, bool bold, const gfx::Rgba* colour) {
  Piece p;
  if (utf8.empty() || utf8.find_first_not_of(' ') == std::string_view::npos) return p;
  pixelSize = std::clamp(pixelSize, 2, kMaxPixels);
  SDL_Surface* surface = renderSurface(utf8, pixelSize, bold, p.ascent);
  if (surface && colour && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(surface) == 0) {
    // White coverage to the colour, so the copy needs no modulation.
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
      for (int x = 0; x < surface->w; ++x) {
        const Uint32 a = ((row[x] >> 24) * colour->a + 127) / 255;
        row[x] = a << 24 | Uint32{colour->r} << 16 | Uint32{colour->g} << 8 | colour->b;
      }
    }
    SDL_UnlockSurface(surface);
  }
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
  return p;
}

int SdlText::pixelSizeFor(float pixels, float widestEm) const {
  // Small sizes exactly; larger ones on a ladder of about 6 % steps, so a label whose scale
  // is animated reuses a dozen sizes instead of rendering one per pixel size.
  int size = 2;
  if (pixels < 16.0f) {
    size = std::max(2, static_cast<int>(std::ceil(pixels)));
  } else {
    float step = 16.0f;
    while (step < pixels && step < kMaxPixels) step = std::max(step + 1.0f, std::round(step * 1.06f));
    size = static_cast<int>(std::min(step, static_cast<float>(kMaxPixels)));
  }
  // A texture holds the widest piece and a line's height (under 1.6 em with any face).
  const float side = static_cast<float>(maxTextureSide_);
  if (widestEm > 0) size = std::min(size, static_cast<int>(side / (widestEm * 1.05f + 0.05f)));
  size = std::min(size, static_cast<int>(side / 1.6f));
  return std::max(size, 2);
}

void SdlText::release(RenderedLayout& entry) {
  for (Piece& p : entry.pieces)
    if (p.texture) {
      SDL_DestroyTexture(p.texture);
      --textures_;
    }
  entry.pieces.clear();
  bytes_ -= entry.bytes;
  entry.bytes = 0;
}

SdlText::Rendered SdlText::render(const std::shared_ptr<const gfx::TextLayout>& layout, float pixels, gfx::Rgba colour,
                                  std::optional<bool> movingNow) {
  float widest = 0;
  for (const auto& piece : layout->pieces) widest = std::max(widest, piece.width);
  const float widestEm = layout->fontSize > 0 ? widest / layout->fontSize : 0;
  RenderedLayout& entry = rendered_[layout->serial];
  // Moving: drawn in the last frame at another size or colour.
  const bool moving = movingNow ? *movingNow
                                : entry.lastPixels >= 0 && entry.lastUsed + 1 == frame_ &&
                                      (std::fabs(entry.lastPixels - pixels) > 0.01f || !(entry.lastColour == colour));
  const int size = moving ? pixelSizeFor(pixels, widestEm) : exactPixelSize(pixels, widestEm);
  const bool coloured = !moving;
  if (entry.pixelSize != size || entry.pieces.size() != layout->pieces.size() || entry.coloured != coloured ||
      (coloured && !(entry.colour == colour))) {
    release(entry);
    entry.layout = layout;
    entry.pixelSize = size;
    entry.coloured = coloured;
    entry.colour = colour;
    for (const auto& piece : layout->pieces) {
      gfx::Rgba own = piece.colour ? *piece.colour : colour;
      if (piece.colour) own.a = static_cast<std::uint8_t>(own.a * colour.a / 255);
      const Piece p = renderPiece(piece.text, size, piece.bold, coloured ? &own : nullptr);
      entry.pieces.push_back(p);
      if (!p.texture) continue;
      ++textures_;
      entry.bytes += static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4;
    }
    bytes_ += entry.bytes;
  }
  entry.lastUsed = frame_;
  entry.lastPixels = pixels;
  entry.lastColour = colour;
  return {size, &entry.pieces, coloured};
}

int SdlText::exactPixelSize(float pixels, float widestEm) const {
  int size = std::clamp(static_cast<int>(std::lround(pixels)), 2, kMaxPixels);
  const float side = static_cast<float>(maxTextureSide_);
  if (widestEm > 0) size = std::min(size, static_cast<int>(side / (widestEm * 1.05f + 0.05f)));
  return std::max(std::min(size, static_cast<int>(side / 1.6f)), 2);
}

void SdlText::endFrame(std::uint64_t maxIdleFrames) {
  for (auto it = rendered_.begin(); it != rendered_.end();) {
    if (it->second.layout.expired() || frame_ - it->second.lastUsed >= maxIdleFrames) {
      release(it->second);
      it = rendered_.erase(it);
    } else {
      ++it;
    }
  }
  while (bytes_ > kTextureBudget && !rendered_.empty()) {
    auto oldest = rendered_.begin();
    for (auto it = rendered_.begin(); it != rendered_.end(); ++it)
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    release(oldest->second);
    rendered_.erase(oldest);
  }
  ++frame_;
}

}  // namespace quill::sdl
