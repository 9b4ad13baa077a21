#pragma once
// The game's two scenes, registered on an engine: the splash (index 0) and the main
// scene "HomePage" (index 1).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quill {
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

// Builds the main scene's layout in a scratch engine and binds every field the game
// needs; throws scene::SceneError naming whatever is missing. Cheap (about a millisecond),
// so the app runs it before the game starts.
void checkMainSceneLayout();

}  // namespace quill::game
