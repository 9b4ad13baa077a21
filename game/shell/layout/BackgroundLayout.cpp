#include "game/shell/layout/MainSceneLayout.h"
#include "game/shell/layout/Theme.h"
#include "game/shell/layout/Widgets.h"

namespace quill::game::layout {

void buildBackgrounds(Element* canvas) {
  // The page picture and, above it, the layer the level start cross-fades through.
  picture(fill(canvas, "backgroundImage"), SceneValues::homepageBackground);
  picture(fill(canvas, "backgroundTempImage"), SceneValues::homepageBackground);
}

}  // namespace quill::game::layout
