#pragma once
// The scene switcher of the start-up: the splash scene is index 0, the main scene
// ("HomePage") index 1.
namespace quill {
class Engine;
}

namespace quill::game {

inline constexpr int kSplashSceneIndex = 0;
inline constexpr int kMainSceneIndex = 1;
inline constexpr const char* kMainSceneName = "HomePage";
inline constexpr const char* kSplashSceneName = "SplashScreen";

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(&engine) {}
  // The switch happens at the end of the current frame.
  void LoadGamePage();
  void LoadSplashScreen();

 private:
  Engine* engine_;
};

}  // namespace quill::game
