#pragma once
// The return-visit reward decided when the page starts.
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PanelGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::progress {

class OneTimeRewards {
 public:
  explicit OneTimeRewards(game::GamePage& page);

  // The first page: the return reward after two or more days away, level 1 straight
  // away for a new player, else the home page.
  void checkRetentionGold();
  void ShowRetentionGold();

  int dateDifference = 0;

 private:
  game::GamePage& page_;
  game::scene::Retention& retention_;
  game::scene::TopBar& topBar_;
};

}  // namespace quill::progress
