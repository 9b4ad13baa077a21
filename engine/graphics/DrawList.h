#pragma once
// A frame's drawing, backend-neutral: textured or flat triangles and text boxes in
// draw order, in canvas units (origin top-left, y down). Built from the scene tree
// each frame, executed by a backend (SDL_Renderer on the desktop).
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/Color.h"
#include "engine/graphics/TextLayout.h"

namespace quill::gfx {

struct Point {
  float x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Vertex {
  Point position;
  Rgba colour;
  Point uv;  // texture coordinates in [0, 1]; ignored by untextured meshes
};

// Which picture a textured mesh samples. `aspect` (width / height of the element)
// picks the built-in art's variant when no picture file exists.
struct PictureRef {
  std::string name;
  float aspect = 1.0f;
  friend bool operator==(const PictureRef&, const PictureRef&) = default;
};

// A label's laid-out text in its rectangle. The layout is in the label's own units; the
// rectangle's top-left corner is in draw-list units and each axis has its own scale, so
// a label squeezed on x (a tile flip) draws narrower letters. Drawn upright.
struct TextBox {
  std::shared_ptr<const TextLayout> text;
  Rgba colour = {0, 0, 0, 255};  // the label's colour, for pieces without their own
  Alignment alignment = Alignment::MiddleCenter;
  float x = 0, y = 0;            // top-left corner of the rectangle, draw-list units
  float width = 0, height = 0;   // the rectangle, layout units
  float scaleX = 1, scaleY = 1;  // draw-list units per layout unit
};

// An upright picture (or flat rectangle) in draw-list units, which a backend can draw as a
// one-to-one copy of a texture made at its size. `u0` … `v1` cut the part shown out of the
// whole picture (a horizontal or vertical fill); the rectangle is the whole picture's. A
// turned one (a spinning glow) has `angle` degrees clockwise about the rectangle's centre,
// no cut.
struct Sprite {
  int picture = -1;  // index into pictures(), -1 for a flat colour
  float x = 0, y = 0, width = 0, height = 0;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Rgba tint;
  float angle = 0;
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// How much of an image shows (the engine's filled image type).
struct Fill {
  FillMethod method = FillMethod::Horizontal;
  float amount = 1.0f;  // [0, 1]
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial180 and Radial360: 0 bottom,
  // 1 right, 2 top, 3 left. Radial90 (the corner it turns about): 0 bottom-left, 1 top-left,
  // 2 top-right, 3 bottom-right.
  int origin = 0;
  bool clockwise = true;  // radial fills only
};

class DrawList {
 public:
  struct Command {
    enum class Kind : std::uint8_t { Mesh, Text, Sprite } kind;
    std::uint32_t first = 0;  // Mesh: first vertex (triangle list); Text: texts(); Sprite: sprites()
    std::uint32_t count = 0;  // Mesh: vertex count
    int picture = -1;         // Mesh: index into pictures(), -1 for flat colour
  };

  void clear();

  // A textured or flat quad given by its four corners (top-left, top-right,
  // bottom-right, bottom-left as seen on screen), optionally cut by a fill.
  void addQuad(const std::array<Point, 4>& corners, Rgba tint, const PictureRef* picture = nullptr,
               const Fill* fill = nullptr);
  // Flat triangles (three vertices each) in one colour.
  void addTriangles(const std::vector<Point>& triangleVertices, Rgba colour);
  // A flat disc drawn as a fan.
  void addDisc(Point centre, float radius, Rgba colour, int segments = 20);
  void addText(TextBox text);
  // An upright quad: top-left corner and size, optionally cut by a horizontal or vertical
  // fill (other fills and turned quads go through addQuad).
  void addSprite(float x, float y, float width, float height, Rgba tint, const PictureRef* picture = nullptr,
                 const Fill* fill = nullptr);
  // A picture turned by `angle` degrees clockwise about the centre of its rectangle.
  void addTurnedSprite(float x, float y, float width, float height, float angle, Rgba tint, const PictureRef& picture);
  // Whether addSprite can draw this fill.
  static bool spriteFill(const Fill& fill) {
    return fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical;
  }

  const std::vector<Command>& commands() const { return commands_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<TextBox>& texts() const { return texts_; }
  std::span<const PictureRef> pictures() const { return {pictures_.data(), pictureCount_}; }
  const std::vector<Sprite>& sprites() const { return sprites_; }

 private:
  void appendMesh(int picture, std::uint32_t first);
  int pictureIndex(const PictureRef& picture);

  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<TextBox> texts_;
  // Slots outlive clear(), so names reuse their storage frame after frame.
  std::vector<PictureRef> pictures_;
  std::size_t pictureCount_ = 0;
  std::vector<Sprite> sprites_;
  std::vector<Point> fillScratch_;  // a radial fill's polygon, reused
};

// The polygon (in the unit square, y down, with uv = position) that a fill leaves
// visible, as a triangle list. Exposed for tests.
std::vector<Point> fillTriangles(const Fill& fill);

}  // namespace quill::gfx
