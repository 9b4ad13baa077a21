#pragma once
// Which level lists a save's unfinished rows were played on. The shipped lists changed
// once; a row saved on the first lists ("database/first/") must be restored on that
// list's record, or its found words and hint cells would land on another puzzle.
//
//   feature5     0 (every save before the marks): all unfinished rows are on the first
//                lists; kCurrentContentGeneration: the rows named in strFeature5 are, the
//                others are on the current lists.
//   strFeature5  the rows on the first lists, space-separated: "L<level>:<language>" for
//                a normal level, "D<day>:<language>" for a daily puzzle ("L350:tr D5:tr").
#include <cstdint>
#include <string_view>

#include "game/save/Records.h"

namespace quill::save {

inline constexpr std::int32_t kCurrentContentGeneration = 2;

enum class SavedRowKind : char { Level = 'L', Daily = 'D' };

// A save from before the marks: marks every unfinished row as on the first lists and sets
// the generation. Returns false (nothing changed) for a save that has them already.
bool adoptContentGeneration(Database& db);

bool onFirstLists(const Database& db, SavedRowKind kind, int key, std::string_view language);
// Returns false when the row had no mark.
bool dropFirstListMark(Database& db, SavedRowKind kind, int key, std::string_view language);

}  // namespace quill::save
