#pragma once
// SplashScreen: the start-up controller. It owns the one in-memory save graph and the
// save manager for the whole run, decides between loading the save and a first start,
// fills the loading bar and switches to the main scene exactly once: after 4 s, or after
// 0.05 s as soon as the ad service and the remote configuration are both ready.
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "game/save/Records.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveManager.h"
#include "game/shell/SceneLoader.h"

namespace quill::save {
class FileSystem;
}

namespace quill::game {

class SplashScreen : public ComponentOf<SplashScreen> {
 public:
  SplashScreen() = default;
  SplashScreen(const SplashScreen&);  // copies only the scene values

  // Scene values.
  Ref<Image> loadingProgressIcImage;
  Ref<Element> LoadingProgressPanel;

  // Where the save lives; set by the scene builder from the app's data directory.
  std::filesystem::path saveDirectory;
  // File access; the POSIX file system unless a test gives its own.
  save::FileSystem* fileSystem = nullptr;

  std::unique_ptr<SceneLoader> mSceneLoader;
  save::Database usersDb;
  std::unique_ptr<save::SaveFile> saveFile;
  std::unique_ptr<save::SaveManager> _savemanager;
  bool isLoadingProgressDone = false;

  void awake() override;   // creation and set-up
  void start() override;   // first run: load or create
  void update(float dt) override;

  void Loading();
  Routine CreateDB();

  static constexpr float kLoadingSeconds = 4.0f;
  static constexpr float kReadySeconds = 0.05f;

 private:
  bool servicesReady() const;
  void switchOnce();
  std::unique_ptr<save::FileSystem> ownedFileSystem_;
};

}  // namespace quill::game
