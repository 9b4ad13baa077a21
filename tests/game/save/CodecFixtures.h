#pragma once
// Database graphs shared by the codec tests and benchmarks.
#include "game/save/Records.h"

namespace quill::save::testing {

// 39 users, 20 saved levels, 31 days: the size of a long-played save.
Database typicalDatabase();
// Every text set, including Turkish letters, and lists at capacity edges.
Database edgeCaseDatabase();

}  // namespace quill::save::testing
