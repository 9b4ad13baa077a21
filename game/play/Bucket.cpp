#include "game/play/Bucket.h"

#include "engine/Engine.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"

namespace quill::play {

Bucket::Bucket(game::GamePage& page)
    : page_(page), bucket_(page.ui.bucket), hints_(page.ui.hints), topBar_(page.ui.topBar) {}

void Bucket::CloseKova() {
  game::setShown(bucket_.kovaPanel, false);
  game::setInteractable(topBar_.backButton, true);
  game::setInteractable(topBar_.settingsButton, true);
  if (hints_.hintBucketButton && hints_.hintPanel) hints_.hintBucketButton->element().setParent(hints_.hintPanel.get());
  for (auto& label : AlternativePanel)
    if (label) page_.engine().destroy(label.get());
  AlternativePanel.clear();
}

}  // namespace quill::play
