#pragma once
// The engine demo shown until the game's own scenes exist: a board of rounded tiles, a
// letter wheel you can draw on (notes play as letters join), a coin counter and a
// button that plays a sound and bursts confetti.
namespace quill {
class Engine;
}

namespace quill::app {

inline constexpr int kDemoSceneIndex = 0;

void registerDemoScene(Engine& engine);

}  // namespace quill::app
