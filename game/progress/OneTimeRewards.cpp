#include "game/progress/OneTimeRewards.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/tween/ElementTweens.h"
#include "game/save/DateText.h"
#include "game/save/SaveManager.h"
#include "game/shell/GamePage.h"
#include "game/shell/SceneHelpers.h"

namespace quill::progress {

OneTimeRewards::OneTimeRewards(game::GamePage& page)
    : page_(page), retention_(page.ui.retention), topBar_(page.ui.topBar) {}

void OneTimeRewards::checkRetentionGold() {
  const auto today = save::parseDate(save::formatDate(page_.engine().clock().nowLocal()));
  try {
    dateDifference = save::daysBetween(save::parseDate(page_._savemanager->getAltinTarih()), today);
  } catch (const save::FormatError& e) {
    // A date that does not parse offers nothing; the game goes on.
    log::warning("the last-played date cannot be read ({}); no return reward", e.what());
    dateDifference = 0;
  }
  if (dateDifference > 1) ShowRetentionGold();
  else if (page_.st.userlevelno == 1) page_.LoadGamePage("normal");
  else page_.LoadHomePage();
}

void OneTimeRewards::ShowRetentionGold() {
  game::setShown(retention_.retentionGoldPanel, true);
  game::setShown(topBar_.backButton, false);
  game::setShown(topBar_.settingsButton, false);
  if (Image* glow = retention_.retentionRotationBackImage.get())
    tween::rotate(glow->element(), 1800, 100).loops(15);
}

}  // namespace quill::progress
