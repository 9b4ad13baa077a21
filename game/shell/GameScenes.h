#pragma once
// The game's two scenes, registered on an engine: the splash (index 0) and the main
// scene "HomePage" (index 1).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace quill {
class Element;
class Engine;
}
namespace quill::save {
class FileSystem;
}

namespace quill::game {

struct GameConfig {
  std::filesystem::path saveDirectory;  // where "Users_v1.dat" lives
  std::string privacyPolicyUrl;         // build settings
  std::string storeId;
  std::string webStoreUrl;
  save::FileSystem* fileSystem = nullptr;  // null: the real file system
  std::optional<std::uint32_t> seed;       // the page's generator; none: from the wall clock
};

// The build's settings (addresses and the store identifier).
GameConfig defaultGameConfig(std::filesystem::path saveDirectory);

void registerGameScenes(Engine& engine, const GameConfig& config);

// The main scene's builder: the layout, then `adjustLayout` (tests change the layout there),
// then the page, which binds its fields and stops the start naming whatever is missing.
void buildMainScene(Engine& engine, const GameConfig& config, const std::function<void(Element& canvas)>& adjustLayout = {});

}  // namespace quill::game
