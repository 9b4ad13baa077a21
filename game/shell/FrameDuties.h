#pragma once
// What the page does every frame (tutorial hand replay, banner start, the watch-video
// button check, the idle hint nudge, the back key) and when the app goes to the
// background or comes back (the app-open advert behind its cover).
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::game::shell {

class FrameDuties : public LayerOwner {
 public:
  explicit FrameDuties(GamePage& page);

  // The app-open advert's cover.
  void closeLayer(Layer layer) override;

  void frameStep(float dt);
  void backgroundChange(bool paused);
  // A level starts: the idle nudge counts from now.
  void levelStarted();

  float tempTimeforHand = 0;  // tutorial hand replay, every 2 s
  float tempTime = 0;         // watch-video button check, every 0.2 s
  double startTime = 0;       // idle nudge: play time of the level start or the last nudge
  double elapsedTime = 0;
  bool hintsira = true;  // the next idle nudge shakes search (true) or arrow (false)

  static constexpr float kHandReplaySeconds = 2.0f;
  static constexpr float kVideoCheckSeconds = 0.2f;
  static constexpr double kIdleNudgeSeconds = 30.0;
  static constexpr float kCoverSeconds = 1.2f;

 private:
  void tutorialHand(float dt);
  void bannerStart();
  void watchVideoCheck(float dt);
  void idleNudge();
  void showAppOpenBehindCover();

  GamePage& page_;
  scene::Pages& pages_;
  scene::Hints& hints_;
};

}  // namespace quill::game::shell
