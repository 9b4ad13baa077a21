// quillmere-art-sheet OUT.png [icons|badges|cities|months|all]
//
// Renders the built-in art into one labelled contact sheet: every icon at 128 and 64 px
// (on a dark backdrop and on a green button), the badges and controls, city
// backgrounds with their thumbnails and two mock screens, and the twelve months.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/Bitmap.h"
#include "engine/graphics/BuiltinArt.h"
#include "engine/graphics/Palette.h"
#include "engine/graphics/art/ArtKit.h"

namespace {

using namespace quill;
using gfx::Bitmap;
using gfx::Rgba;

// Lays out generated pictures in rows on one sheet and saves it as a PNG. Each section function
// reserves a spot with Sheet::cell(), which also records the label, then queues pictures there
// with put(). Nothing is drawn until write(), because the canvas height is known only after the
// last row is closed. Pictures are then blended in the order they were queued, so a backdrop must
// be put before what lies on it, and labels go on top. A missing font costs only the labels.
constexpr int kWidth = 1840, kPad = 16;
constexpr const char* kFont = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr float kScreenAspect = 540.0f / 1170.0f;

// Clips pixel by pixel, so the picture may start at negative coordinates or run past the target's
// edges.
void composite(Bitmap& into, const Bitmap& picture, int x0, int y0) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const int tx = x0 + x, ty = y0 + y;
      if (tx >= 0 && ty >= 0 && tx < into.width && ty < into.height) gfx::art::blendOver(into.at(tx, ty), picture.at(x, y), 1.0f);
    }
}

// Averages factor × factor blocks: large backgrounds shown smaller.
Bitmap shrink(const Bitmap& b, int factor) {
  // Whole blocks only: a width of 541 with factor 2 gives 270, and the last column is dropped.
  // This keeps every read inside the source. The factor must be at least 1.
  Bitmap out(b.width / factor, b.height / factor);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      int r = 0, g = 0, bl = 0, a = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const Rgba p = b.at(x * factor + dx, y * factor + dy);
          r += p.r, g += p.g, bl += p.b, a += p.a;
        }
      const int n = factor * factor;
      out.at(x, y) = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(bl / n), static_cast<std::uint8_t>(a / n)};
    }
  return out;
}

Bitmap filled(int w, int h, Rgba colour) { return Bitmap(w, h, colour); }

// x and y are the top-left corner of the text in sheet pixels; title picks the larger font.
struct Label {
  std::string text;
  int x, y;
  bool title;
};

// A flowing layout: x_ and y_ mark where the next cell goes, and rowHeight_ is the tallest cell so
// far in the open row, label space included.
class Sheet {
 public:
  void section(const std::string& title) {
    // Closes the open row first, so the title starts below its tallest cell.
    newRow();
    labels_.push_back({title, kPad, y_, true});
    y_ += 34;
  }
  // Places a cell of the given size; returns its top-left corner.
  std::pair<int, int> cell(int w, int h, const std::string& label) {
    // The right limit is 1840 - 16 = 1824. Icon cells are 288 wide and start 304 apart, so the
    // sixth starts at 1536, ends exactly at 1824 and fits; the seventh wraps. A cell wider than a
    // whole row is still placed, at the left margin, and is cut off at the sheet's edge.
    if (x_ + w > kWidth - kPad) newRow();
    const std::pair<int, int> at{x_, y_};
    labels_.push_back({label, x_, y_ + h + 2, false});
    x_ += w + kPad;
    // The extra 24 px hold the label that starts 2 px under the cell.
    rowHeight_ = std::max(rowHeight_, h + 24);
    return at;
  }
  // Reserves no space: the position should come from cell(). The sheet keeps its own copy of the
  // picture, and later pieces cover earlier ones.
  void put(const Bitmap& b, int x, int y) { pieces_.push_back({b, x, y}); }
  void newRow() {
    // No cell since the last break, so repeated calls add no empty row and sections and write()
    // can call this freely.
    if (x_ == kPad) return;
    x_ = kPad;
    y_ += rowHeight_ + kPad;
    rowHeight_ = 0;
  }

  int write(const char* path) {
    // Without this, y_ would still be the top of the last row and the canvas would cut that row
    // off.
    newRow();
    Bitmap canvas(kWidth, y_ + kPad, Rgba::hex(0x3C3F4A));
    for (const Piece& p : pieces_) composite(canvas, p.bitmap, p.x, p.y);
    // The surface borrows the canvas's pixels instead of copying them, so canvas must outlive it
    // and text blitted to the surface lands in the canvas. The pitch is four bytes a pixel, and
    // RGBA32 means the bytes lie in r, g, b, a order on either endianness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.pixels.data(), canvas.width, canvas.height, 32, canvas.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail("cannot make the sheet's surface");
    // Gives null if the file is missing or TTF_Init failed in main; both cases end in the
    // unlabelled sheet below.
    TTF_Font* small = TTF_OpenFont(kFont, 13);
    TTF_Font* large = TTF_OpenFont(kFont, 20);
    if (small && large) {
      for (const Label& l : labels_) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(l.title ? large : small, l.text.c_str(), SDL_Color{240, 240, 245, 255});
        // A label that cannot be rendered is skipped; the rest are still drawn.
        if (!text) continue;
        SDL_Rect to{l.x, l.y, text->w, text->h};
        SDL_BlitSurface(text, nullptr, surface, &to);
        SDL_FreeSurface(text);
      }
    } else {
      std::fprintf(stderr, "no font at %s: the sheet has no labels\n", kFont);
    }
    // Checked one by one, because one size may have opened when the other did not. Both must be
    // closed before main calls TTF_Quit.
    if (small) TTF_CloseFont(small);
    if (large) TTF_CloseFont(large);
    const int rc = IMG_SavePNG(surface, path);
    // Frees only the surface, not the borrowed pixels. The save result is held in rc so that this
    // happens on failure too.
    SDL_FreeSurface(surface);
    if (rc != 0) return fail(std::string("cannot write ") + path);
    std::printf("wrote %s (%d x %d)\n", path, canvas.width, canvas.height);
    return 0;
  }

 private:
  struct Piece {
    Bitmap bitmap;
    int x, y;
  };
  // Adds SDL's last error, which SDL_image reports through as well, and returns the exit code so
  // callers can return it directly.
  static int fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", message.c_str(), SDL_GetError());
    return 1;
  }
  std::vector<Piece> pieces_;
  std::vector<Label> labels_;
  int x_ = kPad, y_ = kPad, rowHeight_ = 0;
};

const char* const kIcons[] = {"icons/hand",     "icons/arrow_hint", "icons/bucket", "icons/settings", "icons/back",
                              "icons/close",    "icons/lock",       "icons/trophy", "icons/music",    "icons/sound",
                              "icons/notification", "icons/privacy", "icons/video", "icons/home",     "icons/share",
                              "icons/calendar", "icons/check",      "icons/globe",  "ui/shuffle",   "ui/search"};

void icons(Sheet& sheet) {
  sheet.section("Icons: 128 px on dark, 64 px on dark, 64 px on a green button");
  for (const char* name : kIcons) {
    // The width is the sum of three columns and two gaps, 288. The offsets below follow from it:
    // the second column starts at 128 + 8 = 136 and the third at 136 + 64 + 8 = 208.
    const auto [x, y] = sheet.cell(128 + 8 + 64 + 8 + 80, 128, name);
    sheet.put(filled(128, 128, gfx::palette::backgroundBottom), x, y);
    sheet.put(gfx::generateArt(name, 1.0f, 128), x, y);
    sheet.put(filled(64, 64, gfx::palette::backgroundTop), x + 136, y);
    sheet.put(gfx::generateArt(name, 1.0f, 64), x + 136, y);
    sheet.put(gfx::generateArt("ui/button_green", 1.0f, 80), x + 208, y);
    sheet.put(gfx::generateArt(name, 1.0f, 56), x + 220, y + 8);
  }
}

void badges(Sheet& sheet) {
  sheet.section("Badges and controls");
  struct Item {
    const char* name;
    float aspect;
    int side;
    bool onPanel;
  };
  const Item items[] = {
      {"images/glow", 1.0f, 160, false},           {"images/switch_on", 1.8f, 128, true},  {"images/switch_off", 1.8f, 128, true},
      {"images/rate_star_full", 1.0f, 96, true},   {"images/rate_star_empty", 1.0f, 96, true}, {"images/logo", 1.0f, 192, false},
      {"images/hint_badge", 1.0f, 48, false},      {"images/ribbon", 4.0f, 320, false},    {"images/ribbon_blue", 4.0f, 320, false},
      {"images/daily_number_back", 1.0f, 72, true}, {"images/daily_number_back_active", 1.0f, 72, true},
      {"images/daily_star_full", 1.0f, 48, true},  {"images/daily_star_bos", 1.0f, 48, true},
  };
  for (const Item& item : items) {
    Bitmap picture = gfx::generateArt(item.name, item.aspect, item.side);
    // Allows 7 px for each character of the name, so a long label does not run into the next cell.
    // The active day number is 72 px wide but has a 31-character name, so its cell is 217 px and
    // not 88.
    const int w = std::max(picture.width + 16, static_cast<int>(std::string_view(item.name).size()) * 7), h = picture.height + 16;
    const auto [x, y] = sheet.cell(w, h, item.name);
    // The panel gets the cell's own aspect and longer side, so that it fills the cell.
    sheet.put(item.onPanel ? gfx::generateArt("ui/panel", static_cast<float>(w) / static_cast<float>(h), std::max(w, h)) : filled(w, h, gfx::palette::backgroundTop), x, y);
    const int left = x + (w - picture.width) / 2;
    sheet.put(std::move(picture), left, y + 8);
  }
  // A calendar row as the game shows it: past days, today, and stars on them.
  const auto [x, y] = sheet.cell(5 * 64 + 16, 80, "calendar row: past, past+star, today+bos, past+bos, past");
  // Matches the cell: 5 * 64 + 16 = 336 wide, and 336 / 4.2 = 80 high.
  sheet.put(gfx::generateArt("ui/panel", 4.2f, 336), x, y);
  const char* cells[] = {"images/daily_number_back", "images/daily_number_back", "images/daily_number_back_active", "images/daily_number_back",
                         "images/daily_number_back"};
  // Runs parallel to cells, one entry per day; null means no star.
  const char* stars[] = {nullptr, "images/daily_star_full", "images/daily_star_bos", "images/daily_star_bos", nullptr};
  for (int i = 0; i < 5; ++i) {
    sheet.put(gfx::generateArt(cells[i], 1.0f, 60), x + 12 + i * 64, y + 10);
    // The star is 26 px and starts 34 px into the 60 px day number, so their right edges line up.
    // It is put second, to lie on top.
    if (stars[i]) sheet.put(gfx::generateArt(stars[i], 1.0f, 26), x + 12 + i * 64 + 34, y + 40);
  }
}

// A background with a board of white tiles, a label strip and the wheel, as in play.
Bitmap mockScreen(const std::string& background) {
  Bitmap screen = gfx::generateArt(background, kScreenAspect);
  // Tiles are 30 px on a 32 px grid, which leaves 2 px gaps.
  const Bitmap tile = gfx::generateArt("ui/tile", 1.0f, 30);
  // The remainder test leaves fixed holes in the board, so the background shows through and every
  // run gives the same picture. In row 0 columns 0 and 5 stay empty; in row 1 only column 1 does.
  // Six columns take 192 px, so the board starts 96 px left of the centre.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 6; ++c)
      if ((r * 7 + c * 3) % 5 != 0) composite(screen, tile, screen.width / 2 - 3 * 32 + c * 32, screen.height / 4 + r * 32);
  // Centred, as 75 is half of 150, with 190 - 150 = 40 px left below the wheel.
  composite(screen, gfx::generateArt("ui/wheel", 1.0f, 150), screen.width / 2 - 75, screen.height - 190);
  const Bitmap bar = Bitmap(120, 6, Rgba{255, 255, 255, 255});
  composite(screen, bar, screen.width / 2 - 60, 40);  // stands in for a white caption
  return screen;
}

void cities(Sheet& sheet) {
  const char* const names[] = {"paris",    "istanbul1", "sanfrancisco", "london",   "newyork",   "amsterdam1", "amsterdam2", "amsterdam3",
                               "kyoto",    "rio1",      "zermatt",      "dubai",    "sydney",    "giza",       "moscow",     "stuttgart",
                               "genoa",    "bali1",     "kualalumpur",  "venice",   "athens",    "singapore",  "toronto",    "capetown1"};
  sheet.section("City backgrounds (portrait, shown at half size)");
  for (const char* n : names) {
    const Bitmap full = shrink(gfx::generateArt(std::string("city/") + n, kScreenAspect), 2);
    const auto [x, y] = sheet.cell(full.width, full.height, n);
    sheet.put(full, x, y);
  }
  sheet.section("Thumbnails (aspect 1.5, shown at 3/8)");
  for (const char* n : {"paris", "istanbul1", "sanfrancisco", "london", "amsterdam1", "kyoto", "rio1", "dubai"}) {
    Bitmap thumb = gfx::generateArt(std::string("city/thumb/") + n, 1.5f, 384);
    const auto [x, y] = sheet.cell(thumb.width, thumb.height, std::string("thumb/") + n);
    sheet.put(std::move(thumb), x, y);
  }
  sheet.section("Mock screens: board tiles, wheel and a caption bar over the background");
  // These are full art names, since mockScreen() adds no "city/" prefix as the loops above do. The
  // screens are not shrunk.
  for (const char* n : {"city/paris", "city/amsterdam3", "city/london", "city/zermatt", "months/01", "months/07", "home"}) {
    Bitmap screen = mockScreen(n);
    const auto [x, y] = sheet.cell(screen.width, screen.height, n);
    sheet.put(std::move(screen), x, y);
  }
}

void months(Sheet& sheet) {
  sheet.section("Months (portrait, half size) and home");
  for (int m = 1; m <= 12; ++m) {
    char name[16];
    // Two digits with a leading zero, as in months/01. The longest result is 9 characters, well
    // within the buffer.
    std::snprintf(name, sizeof name, "months/%02d", m);
    const Bitmap full = shrink(gfx::generateArt(name, kScreenAspect), 2);
    const auto [x, y] = sheet.cell(full.width, full.height, name);
    sheet.put(full, x, y);
  }
  const Bitmap home = shrink(gfx::generateArt("home", kScreenAspect), 2);
  const auto [x, y] = sheet.cell(home.width, home.height, "home");
  sheet.put(home, x, y);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s OUT.png [icons|badges|cities|months|all]\n", argv[0]);
    return 2;
  }
  const std::string only = argc == 3 ? argv[2] : "all";
  // Rejects an unknown section before any picture is generated or file written.
  if (only != "all" && only != "icons" && only != "badges" && only != "cities" && only != "months") {
    std::fprintf(stderr, "unknown section %s\n", only.c_str());
    return 2;
  }
  // Reported but not fatal: the sheet is still written, without labels.
  if (TTF_Init() != 0) std::fprintf(stderr, "no font renderer: %s\n", TTF_GetError());
  Sheet sheet;
  if (only == "all" || only == "icons") icons(sheet);
  if (only == "all" || only == "badges") badges(sheet);
  if (only == "all" || only == "cities") cities(sheet);
  if (only == "all" || only == "months") months(sheet);
  // Fonts are opened and closed inside write(), so the font library must stay up until it returns.
  const int rc = sheet.write(argv[1]);
  TTF_Quit();
  return rc;
}
