#pragma once
// The page's own state: what several parts of the game read on the page (the player, the
// level in play, the places remembered at first run), and the configuration set at
// construction; the game's numbers are a table of their own (GameNumbers). State that
// belongs to one flow lives with the unit of that flow (the hints' free uses, the tutorial
// hand, the frame duties' timers, the calendar's day lists, the gift pool), and the advert
// pacing with the services (services::AdPacingState).
#include <string>

#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace quill::game {

struct PageState {
  // The player.
  std::string user_language;
  int userlevelno = 0;
  int totallevel = 0;
  int DatabaseEasyValue = 0;

  // What the game page shows: "normal" (the level sequence) or "daily".
  std::string loadPlayType = "normal";
  int selectedDayno = 0;

  // Rest places taken at first run.
  float tuteskiyer = 0;      // the warning banner's rest height
  float tutKovaTextYer = 0;  // the bucket counter's local height
  Vec3 arrowButtonPosition, searchButtonPosition, kovaButtonPosition, watchVideoButtonPosition;

  // Banner reserve of the board layout, in canvas units.
  float bannerHeight = 0;

  // "claimx2" from a paid doubling video until the doubled reward is shown; shared by the
  // level-complete panel, the gift and the rewarded offers.
  std::string claimButtonType = "claim";
};

// The page's configuration, set at construction.
struct PageConfig {
  tween::Ease animationEase = tween::Ease::InSine;  // the warning banner's moves
};

}  // namespace quill::game
