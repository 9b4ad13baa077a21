#include "game/motion/Utilities.h"

#include "engine/Element.h"
#include "engine/ui/Canvas.h"

namespace quill::motion {

Canvas* Utilities::GetCanvas(const Element& element) { return element.getInParent<Canvas>(); }

}  // namespace quill::motion
