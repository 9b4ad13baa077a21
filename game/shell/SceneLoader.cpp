#include "game/shell/SceneLoader.h"

#include "engine/Engine.h"

namespace quill::game {

void SceneLoader::LoadGamePage() { engine_->scenes().load(kMainSceneIndex); }
void SceneLoader::LoadSplashScreen() { engine_->scenes().load(kSplashSceneIndex); }

}  // namespace quill::game
