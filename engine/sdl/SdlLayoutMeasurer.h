#pragma once
// Text sizes for the engine's layout, from the real fonts: a typesetter over SdlText's
// metrics. Installed as the engine's text measurer, it is also the typesetter the scene
// drawer draws labels with, so labels are drawn as they were measured.
#include "engine/graphics/Typesetter.h"

namespace quill::sdl {

class SdlText;

class SdlLayoutMeasurer final : public gfx::Typesetter {
 public:
  explicit SdlLayoutMeasurer(SdlText& text);
};

}  // namespace quill::sdl
