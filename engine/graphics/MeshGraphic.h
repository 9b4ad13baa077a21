#pragma once
// A graphic that supplies its own triangles (the wheel's line and the like). The scene
// drawer asks for them every frame and draws them in the graphic's colour.
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace quill::gfx {

class MeshGraphic : public Graphic {
 public:
  // Appends triangles (three points each) in the element's local frame.
  virtual void populateMesh(std::vector<Vec2>& triangles) const = 0;
};

}  // namespace quill::gfx
