#pragma once
// The database a first start begins with.
#include "engine/Clock.h"
#include "game/save/Records.h"

namespace quill::save {

// 39 user rows in language-table order (200 coins, level 1, two free searches and
// two free arrows each), today's date in both date texts, language "tr", sound,
// music and notifications on, `gameStartDate` from `now`. The progress tables
// stay empty and the reserved texts stay unset.
Database makeFirstStartDatabase(const LocalDateTime& now);

}  // namespace quill::save
