// quillmere-bake DIR: makes at build time what every start would otherwise make: the
// built-in art the game's scenes show (each picture at the aspect buckets it is shown at on
// phone and tablet screens) into DIR/art.pack, and the clips its sound component names
// into DIR/clips.pack. The names come from the scenes themselves, built in a scratch
// engine and walked, plus the pictures the game sets from code (the home and daily
// backgrounds, the settings switches, the rating stars). City backgrounds are left out:
// a level shows one of 1,930 and paints it when it first needs it.
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Pack.h"
#include "engine/audio/ClipPack.h"
#include "engine/audio/Synth.h"
#include "engine/graphics/ArtPack.h"
#include "engine/graphics/BuiltinArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/play/LevelLifecycle.h"
#include "game/shell/GameScenes.h"
#include "game/shell/Sound.h"
#include "game/shell/layout/MainSceneLayout.h"

namespace {

using namespace quill;
using Pictures = std::set<std::pair<std::string, int>>;

float aspectOf(const Element& e) {
  const Vec2 size = e.rectSize();
  return size.y > 0 && size.x > 0 ? size.x / size.y : 1.0f;
}

void walk(const Element& e, Pictures& out) {
  if (const auto* image = e.get<Image>(); image && image->hasSprite())
    out.emplace(image->sprite(), gfx::pictureBucket(image->sprite(), aspectOf(e)));
  for (const auto& child : e.children()) walk(*child, out);
}

const Element* findNamed(const Element& e, std::string_view name) {
  if (e.name() == name) return &e;
  for (const auto& child : e.children())
    if (const Element* found = findNamed(*child, name)) return found;
  return nullptr;
}

// The pictures of both scenes laid out on a screen of this size.
void collect(int width, int height, Pictures& out) {
  Engine engine;
  engine.setScreenSize(static_cast<float>(width), static_cast<float>(height));
  Element* splash = engine.createRoot("SplashCanvas");
  splash->add<Canvas>();
  game::layout::buildSplashScene(splash);
  Element* main = engine.createRoot("Canvas");
  main->add<Canvas>();
  game::layout::buildMainScene(main);
  engine.rebuildLayout();
  walk(*splash, out);
  walk(*main, out);
  // Set from code on the page's backgrounds and controls.
  using game::layout::SceneValues;
  if (const Element* background = findNamed(*main, "backgroundImage")) {
    const float aspect = aspectOf(*background);
    out.emplace(SceneValues::homepageBackground, gfx::pictureBucket(SceneValues::homepageBackground, aspect));
    for (int month = 1; month <= 12; ++month) {
      const std::string name = play::levelBackground("daily", 1, month);
      out.emplace(name, gfx::pictureBucket(name, aspect));
    }
  }
  for (const char* name : {SceneValues::starImage, SceneValues::starEmptyImage, SceneValues::onImage, SceneValues::offImage})
    out.emplace(name, gfx::pictureBucket(name, 1.0f));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillmere-bake DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    Pictures pictures;
    // Phones tall and less tall, and a tablet: the aspect buckets stretched pictures take.
    for (auto [w, h] : {std::pair{540, 1170}, std::pair{1080, 2400}, std::pair{720, 1280}, std::pair{1536, 2048}})
      collect(w, h, pictures);
    std::vector<Pack::Blob> art;
    std::size_t bytes = 0;
    for (const auto& [name, bucket] : pictures) {
      art.push_back({gfx::packedArtName(name, bucket), gfx::encodeArt(gfx::generateArt(name, gfx::bucketAspect(bucket)))});
      bytes += art.back().bytes.size();
    }
    Pack::write(dir / "art.pack", gfx::artStamp(), std::move(art));

    game::Sound sound;
    game::assignGameClips(sound);
    std::set<std::string> names;
    for (std::string_view n : sound.clipNames())
      if (!n.empty()) names.emplace(n);
    std::vector<Pack::Blob> clips;
    for (const std::string& n : names) clips.push_back({n, audio::encodeClip(audio::synth::forClipName(n))});
    Pack::write(dir / "clips.pack", audio::clipStamp(), std::move(clips));
    std::printf("baked %zu pictures (%.1f MB) and %zu clips into %s\n", pictures.size(), static_cast<double>(bytes) / 1e6,
                names.size(), dir.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillmere-bake: %s\n", e.what());
    return 1;
  }
  return 0;
}
