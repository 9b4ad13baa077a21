#pragma once
// The game's numbers in one table: prices, rewards, the levels that open each panel, the
// advert pacing and the offer timers. The values here are the game's own; a remote
// configuration may tune each one (services/RemoteNumbers: its key, and the rules a value
// must keep), and what it tunes applies from the next level start on.
//
// Everything that prices, pays, paces or labels reads this table: the string tables keep
// only words ("{coins}" in a text is filled from here).
#include <string>
#include <vector>

namespace quill::game {

// A coin award of the daily calendar: the `day`-th solved day of a month pays `coins`.
struct DailyMilestone {
  int day = 0;
  int coins = 0;
  bool operator==(const DailyMilestone&) const = default;
};

// `count` prizes of one kind in the surprise gift's pool.
struct GiftPrizes {
  std::string type;  // "coins", "search" or "arrow"
  int amount = 0;
  int count = 0;
  bool operator==(const GiftPrizes&) const = default;
};

struct GameNumbers {
  // --- hints ---
  int searchPrice = 100;  // coins, when no free search is left
  int arrowPrice = 200;

  // --- a first start, and a restart from level 1 ---
  int startCoins = 200;
  int startFreeSearches = 2;
  int startFreeArrows = 2;

  // --- rewards ---
  int levelCoins = 50;         // the coin bar's reward, every `levelCoinPeriod` levels
  int levelCoinPeriod = 10;
  int levelVideoMultiplier = 2;  // a watched video multiplies the coin bar's reward (100)
  // The calendar's awards, by solved days (in day order), and the month completed.
  std::vector<DailyMilestone> dailyMilestones{{2, 25}, {10, 50}, {20, 100}};
  int dailyMonthCoins = 500;
  int dailyPastDayPrice = 25;  // a past day not yet paid for
  int welcomeCoins = 500;
  int returnCoins = 50;  // two or more days away
  int shareCoins = 100;
  int bucketCoinsPerWord = 1;
  int videoCoins = 25;          // the game page's offer
  int giftVideoMultiplier = 2;  // a watched video multiplies the surprise gift
  std::vector<GiftPrizes> giftPrizes{{"coins", 20, 6}, {"coins", 30, 6}, {"coins", 50, 9}, {"search", 1, 2},
                                     {"arrow", 1, 2}};

  // --- the levels after which Next opens a panel, and the bucket's first level ---
  std::vector<int> gift_array{7, 19};
  // From `giftRepeatFrom` on, a level n with n mod `giftRepeatEvery` = `giftRepeatAt` opens
  // the gift when no other panel does (35, 67, 99, …); every 0: never.
  int giftRepeatFrom = 21;
  int giftRepeatEvery = 32;
  int giftRepeatAt = 3;
  int dailyUnlockLevel = 8;  // the calendar opens after it; its button shows on later levels
  int welcomelevel = 13;
  int rateuslevel = 16;
  int whatsappsharelevel = 25;
  int bucketLevel = 4;  // extra words go into the bucket from this level on

  // --- adverts ---
  int noAdsLevel = 12;  // the first level with the banner
  std::vector<int> interstitialLevels{11, 15, 18};
  // From this level on, even levels always end with an advert and odd ones when they took long.
  int interstitialFromLevel = 21;
  int longLevelSeconds = 120;
  int appOpenAfterSeconds = 120;  // away longer than this: the app-open advert on return
  // Seconds before loading again after failures in a row: the n-th failure waits entry n,
  // and every later one the last.
  std::vector<int> adRetrySeconds{2, 4, 8, 16, 32, 64};

  // --- the game page's video offer ---
  int videoOfferSeconds = 45;       // on show, counting down
  int videoPauseSeconds = 40;       // hidden after a video
  int videoFirstPauseSeconds = 30;  // hidden after a level start

  bool operator==(const GameNumbers&) const = default;

  // Derived values.
  int levelCoinsDoubled() const { return levelCoins * levelVideoMultiplier; }
  // The gift after level n (a listed level, or the repeat).
  bool giftAfter(int n) const;
  // The coins of the `solved`-th day of a month of `days` days; 0 for none.
  int dailyAward(int solved, int days) const;
  // Seconds before the load after `failures` failures in a row (1 for the first).
  int adRetryDelay(int failures) const;
};

}  // namespace quill::game
