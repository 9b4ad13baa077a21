#pragma once
// The one-time rewards: the welcome gift after level 13, and the return reward decided
// when the page starts (two or more days since the last visit), with the last-visit stamp
// of every background change that it measures from.
#include <optional>

#include "game/progress/DailyRules.h"
#include "game/shell/scene/PageGroups.h"
#include "game/shell/scene/PanelGroups.h"

namespace quill::game {
class GamePage;
}

namespace quill::progress {

class OneTimeRewards {
 public:
  explicit OneTimeRewards(game::GamePage& page);

  // The stored last visit; none when the text does not read as a date.
  std::optional<LocalDate> readLastVisit() const;

  // The first page: the return reward after two or more days away, level 1 straight
  // away for a new player, else the home page.
  void checkRetentionGold();
  void ShowRetentionGold();
  void RetentionCollectButtonClick();

  void ShowWelcomePanel();
  void WelcomeCollectButtonClick();

  // The return-visit reward is on screen, not yet collected (the last-played date must
  // not be stamped meanwhile: the stamp would take the reward away).
  bool retentionOwed() const { return retentionOwed_; }

  int dateDifference = 0;

  static constexpr float kCloseDelay = 1.2f;
  static constexpr float kCloseSeconds = 0.2f;

 private:
  game::GamePage& page_;
  game::scene::Retention& retention_;
  game::scene::Welcome& welcome_;
  game::scene::TopBar& topBar_;
  game::scene::Success& success_;
  bool retentionOwed_ = false;
};

}  // namespace quill::progress
