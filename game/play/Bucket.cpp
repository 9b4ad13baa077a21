#include "game/play/Bucket.h"

#include "engine/Engine.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"

namespace quill::play {

Bucket::Bucket(game::GamePage& page)
    : page_(page),
      bucket_(page.ui.bucket),
      hints_(page.ui.hints),
      topBar_(page.ui.topBar),
      overlay_(page.ui.overlay),
      pages_(page.ui.pages) {}

void Bucket::ArrowBucketPanelCloseButtonClick() {
  game::setShown(overlay_.arrowPanel, false);
  if (hints_.hintBucketButton && hints_.hintPanel) hints_.hintBucketButton->element().setParent(hints_.hintPanel.get());
  if (bucket_.kovaPanel && pages_.gamePagePanel) bucket_.kovaPanel->setParent(pages_.gamePagePanel.get());
  game::setShown(overlay_.arrowBucketPanel, false);
}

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
