#pragma once
// The extra-word bucket's list panel.
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PlayGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::play {

class Bucket {
 public:
  explicit Bucket(game::GamePage& page);

  void CloseKova();
  // Closes the bucket's introduction (shown with the first extra word ever).
  void ArrowBucketPanelCloseButtonClick();

 private:
  game::GamePage& page_;
  game::scene::Bucket& bucket_;
  game::scene::Hints& hints_;
  game::scene::TopBar& topBar_;
  game::scene::Overlay& overlay_;
  game::scene::Pages& pages_;
  std::vector<Ref<Element>> AlternativePanel;  // the word labels made for the panel
};

}  // namespace quill::play
