#include "tests/support/HeadlessTwin.h"

#include "engine/sdl/WindowPlacement.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/GameProbe.h"
#include "app/script/SdlScriptHost.h"
#include "engine/Assets.h"
#include "engine/DataDir.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/sdl/SdlApp.h"
#include "game/shell/GameScenes.h"
#include "game/shell/SceneLoader.h"

namespace quill::test {

HeadlessTwin::HeadlessTwin(const std::filesystem::path& dataDir, int width, int height, std::optional<LocalDateTime> start,
                           std::optional<std::uint32_t> seed)
    : previousDataDir_(quill::dataDir()), width_(width), height_(height) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quill-twin-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make the twin's data directory");
  dir_ = pattern;
  if (std::filesystem::exists(dataDir))
    std::filesystem::copy(dataDir, dir_, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  setDataDir(dir_);
  engine_ = std::make_unique<Engine>();
  app_ = std::make_unique<sdl::SdlApp>(*engine_, engine_->service<AssetStore>(), sdl::AppConfig{true, width, height, {}, {}, false, {}});
  game::GameConfig config = game::defaultGameConfig(dir_);
  config.seed = seed;
  game::registerGameScenes(*engine_, config);
  probe_ = std::make_unique<app::GameProbe>(*engine_);
  script::SessionOptions options;
  options.start = start;
  options.shotDir = dir_;
  options.scriptName = "twin";
  session_ = std::make_unique<script::ScriptSession>(*engine_, *probe_, script::sdlScriptHost(*app_), options);
  engine_->scenes().loadNow(game::kSplashSceneIndex);
}

HeadlessTwin::~HeadlessTwin() {
  session_.reset();
  probe_.reset();
  app_.reset();
  engine_.reset();
  setDataDir(previousDataDir_);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

WindowPoint HeadlessTwin::toWindow(Vec2 world) const {
  // World space is the game area's pixels from its bottom-left corner; the area sits in the
  // window as the window's own does (bars beside it at far shapes).
  const sdl::PixelRect area = sdl::gameAreaFor(width_, height_);
  return {area.x + static_cast<int>(std::lround(world.x)),
          area.y + static_cast<int>(std::lround(static_cast<float>(area.height) - world.y))};
}

Picture HeadlessTwin::screenshot() {
  const auto file = dir_ / "twin-shot.png";
  session_->shot(file);
  auto picture = Picture::load(file);
  if (!picture) throw std::runtime_error("cannot read the twin's screenshot " + file.string());
  return *picture;
}

WindowPoint HeadlessTwin::centreOf(std::string_view name) {
  const Element& element = session_->element(name);
  return toWindow(element.localToWorld(element.rect().center()));
}

Region HeadlessTwin::regionOf(std::string_view name) {
  const Element& element = session_->element(name);
  int left = width_, top = height_, right = 0, bottom = 0;
  for (const Vec3& corner : element.worldCorners()) {
    const WindowPoint p = toWindow(corner.xy());
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  left = std::clamp(left, 0, width_);
  right = std::clamp(right, 0, width_);
  top = std::clamp(top, 0, height_);
  bottom = std::clamp(bottom, 0, height_);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

std::vector<WindowPoint> HeadlessTwin::letterPath(std::string_view word) {
  const auto path = probe_->wheelPath(word);
  if (!path.ok()) throw script::ScriptFailure("trace " + std::string(word) + ": " + path.whyNot);
  std::vector<WindowPoint> points;
  for (Vec2 world : *path.value) points.push_back(toWindow(world));
  return points;
}

}  // namespace quill::test
