#include "engine/sdl/SdlLayoutMeasurer.h"

#include "engine/sdl/SdlText.h"

namespace quill::sdl {

SdlLayoutMeasurer::SdlLayoutMeasurer(SdlText& text) : Typesetter(text) {}

}  // namespace quill::sdl
