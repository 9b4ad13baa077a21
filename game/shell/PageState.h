#pragma once
// The page controller's own state: the fields several Parts of the game read and write
// on the page, with their configuration defaults. State that belongs to one flow lives
// with the unit of that flow.
#include <chrono>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "game/progress/Gift.h"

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

  // Frame duties.
  float tempTimeforHand = 0;  // tutorial hand replay, every 2 s
  float tempTime = 0;         // watch-video button check, every 0.2 s
  double startTime = 0;       // idle nudge: play time of the level start or the last nudge
  double elapsedTime = 0;
  bool hintsira = true;  // the next idle nudge shakes search (true) or arrow (false)

  // Rest places taken at first run.
  float tuteskiyer = 0;      // the warning banner's rest height
  float tutKovaTextYer = 0;  // the bucket counter's local height
  Vec3 arrowButtonPosition, searchButtonPosition, kovaButtonPosition, watchVideoButtonPosition;

  // Banner reserve of the board layout, in canvas units.
  float bannerHeight = 0;

  // Advert pacing.
  std::chrono::system_clock::time_point backgroundtTime{};
  int intersforapplicationpause = 0;
  int bannershow = 0;
  int weHaveInters = 0;
  int arareklam = 0;
  double araReklamStartTime = 0;

  // The tutorial hand is idle and may be replayed.
  bool playhandbitti = false;

  // The player's free hints, read when a level starts.
  int freesearchcount = 0;
  int freearrowcount = 0;

  // Rewards.
  std::string claimButtonType = "claim";
  int videoFor = 0;

  // Configuration defaults.
  tween::Ease animationEase = tween::Ease::InSine;  // the warning banner's moves
  std::vector<int> interstitialLevels{11, 15, 18};
  std::vector<int> gift_array{7, 19};
  int welcomelevel = 13;
  int whatsappsharelevel = 25;
  int rateuslevel = 16;
  int noAdsLevel = 12;
  std::vector<progress::Gift> gift_products_array = progress::defaultGiftProducts();
  std::vector<int> freePlayablePuzzleDayList;
  std::vector<int> solvedPuzzleDayList;
};

}  // namespace quill::game
