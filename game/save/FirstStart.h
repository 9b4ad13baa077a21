#pragma once
// The database a first start begins with.
#include "engine/Clock.h"
#include "game/save/Records.h"

namespace quill::save {

// What every player row starts with (the game's numbers may say otherwise).
struct StartingStock {
  int coins = 200;
  int freeSearches = 2;
  int freeArrows = 2;
};

// 39 user rows in language-table order (the stock's coins, level 1, its free searches and
// free arrows each), today's date in both date texts, language "tr", sound, music and
// notifications on, `gameStartDate` from `now`. The progress tables stay empty and the
// reserved texts stay unset.
Database makeFirstStartDatabase(const LocalDateTime& now, const StartingStock& stock = {});

}  // namespace quill::save
