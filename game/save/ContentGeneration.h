#pragma once
// Which level lists a save's unfinished rows were played on. The shipped lists have changed
// twice; a row must be restored on the record it was saved on, or its found words and hint
// cells would land on another puzzle. The generations of the lists:
//
//   1  the first lists ("database/first/")
//   2  the lists of the first regeneration ("database/second/", where they differ from the
//      current ones)
//   kCurrentContentGeneration  the current lists
//
//   feature5     the generation the save was adopted in. 0 (every save before the marks):
//                all unfinished rows are on generation 1. 2: the rows marked in strFeature5
//                are on generation 1, the others on 2. kCurrentContentGeneration: each marked
//                row is on its mark's generation, the others on the current lists.
//   strFeature5  the marks, space-separated: "L<level>:<language>" for a normal level,
//                "D<day>:<language>" for a daily puzzle, on generation 1 ("L350:tr D5:tr");
//                "@<generation>" after it for a later one ("L12:tr@2"). A build of
//                generation 2 takes "L12:tr@2" for no mark of its own and plays the row on
//                its current lists, which are that row's.
#include <cstdint>
#include <string_view>

#include "game/save/Records.h"

namespace quill::save {

inline constexpr std::int32_t kFirstListsGeneration = 1;
inline constexpr std::int32_t kCurrentContentGeneration = 3;

enum class SavedRowKind : char { Level = 'L', Daily = 'D' };

// A save adopted in an earlier generation (or before the marks): marks every unfinished row
// with the lists it is on and sets the generation. Returns false (nothing changed) for a
// save of this generation.
bool adoptContentGeneration(Database& db);

// The generation of the lists a row was saved on, 1 to kCurrentContentGeneration.
std::int32_t savedRowGeneration(const Database& db, SavedRowKind kind, int key, std::string_view language);
// Drops the row's mark (the row is gone). Returns false when it had none.
bool dropGenerationMark(Database& db, SavedRowKind kind, int key, std::string_view language);

}  // namespace quill::save
