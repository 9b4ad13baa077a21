#pragma once
// The one-line warning banner: it slides down over the top bar, stays, and slides back.
#include <string>

#include "engine/Routine.h"

namespace quill::game {
class GamePage;
}

namespace quill::play {

// Overlapping calls are not queued: each moves the same banner and the last text shows.
Routine showWarning(game::GamePage& page, std::string warning, float delay);

inline constexpr float kWarningSlideSeconds = 0.3f;

}  // namespace quill::play
