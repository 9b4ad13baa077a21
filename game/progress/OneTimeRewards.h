#pragma once
// The one-time rewards: the welcome gift after level 13, and the return reward decided
// when the page starts (two or more days since the last visit), with the last-visit stamp
// of every background change that it measures from.
#include <memory>
#include <optional>

#include "game/progress/DailyRules.h"
#include "game/progress/NextPanel.h"
#include "game/shell/Screen.h"
#include "game/shell/scene/PageGroups.h"

namespace quill::game {
class GamePage;
}
namespace quill::game::scene {
struct Welcome;
struct Retention;
class Binder;
}  // namespace quill::game::scene

namespace quill::progress {

class OneTimeRewards : public game::shell::LayerOwner {
 public:
  // Binds the two panels' elements and wires their buttons.
  OneTimeRewards(game::GamePage& page, game::scene::Binder& binder);
  ~OneTimeRewards() override;

  void closeLayer(game::shell::Layer layer) override;
  void setTexts();
  // The welcome gift, after `welcomelevel`.
  NextPanel welcomeAfterLevel();

  // The stored last visit; none when the text does not read as a date.
  std::optional<LocalDate> readLastVisit() const;

  // The first page: the return reward after two or more days away, level 1 straight
  // away for a new player, else the home page. The return reward is paid there, in one
  // save with today's last-visit stamp; its panel shows it.
  void checkRetentionGold();
  void ShowRetentionGold();
  void RetentionCollectButtonClick();

  // At the end of the welcome level, in the save that ends it: the 500 coins.
  void keepWelcomeGift();
  bool ShowWelcomePanel();
  void WelcomeCollectButtonClick();

  int dateDifference = 0;

  static constexpr float kCloseDelay = 1.2f;
  static constexpr float kCloseSeconds = 0.2f;

 private:
  game::GamePage& page_;
  std::unique_ptr<game::scene::Retention> ownRetention_;  // the two panels' elements
  std::unique_ptr<game::scene::Welcome> ownWelcome_;
  game::scene::Retention& retention_;
  game::scene::Welcome& welcome_;
  game::scene::TopBar& topBar_;
  int retentionKept_ = 0;  // the return reward's coins, paid, their panel on screen
  int welcomeKept_ = 0;    // the welcome gift's coins, paid at its level's end
};

}  // namespace quill::progress
