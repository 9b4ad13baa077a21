#include "game/play/BoardGrid.h"

#include "game/content/CodePoints.h"

namespace quill::play {

std::vector<std::string> splitGrid(const content::Logo& logo) { return content::splitCodePoints(logo.generated_set); }

}  // namespace quill::play
