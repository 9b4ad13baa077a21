#pragma once
// The stroke the letter wheel draws through the selected letters: a graphic whose
// points are smoothed by a natural cubic spline and turned into triangles with
// rounded caps and joints.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/MeshGraphic.h"

namespace quill::game {

using LinePoint = gfx::Point;

// Step 1 of SetPoints: the points in order, without a point equal to the one before it.
std::vector<LinePoint> withoutRepeats(const std::vector<LinePoint>& points);

// A parametric natural cubic spline through `points` (parameter: cumulative straight-line
// distance), sampled at `samples` parameter values evenly spaced from 0 to the total
// distance. Needs at least 2 distinct consecutive points; returns the input otherwise.
std::vector<LinePoint> naturalCubicSpline(const std::vector<LinePoint>& points, int samples);

struct LineMeshStyle {
  float thickness = 10;    // half the stroke width
  int roundness = 8;       // triangles per rounded cap or joint; 0: no caps, no rounded joints
  bool cubicSpline = false;  // smoothed strokes close bends with a single triangle
};

// The stroke's triangles (three points each). Fewer than 2 points give none.
std::vector<LinePoint> lineMesh(const std::vector<LinePoint>& points, const LineMeshStyle& style);

// The line graphic. Scene values: thickness, lineRoundness, cubicSpline, cubicSplinePoints.
class UILine : public ComponentOf<UILine, gfx::MeshGraphic> {
 public:
  float thickness = 10;       // half the stroke width, in the element's units
  std::int32_t lineRoundness = 8;
  bool cubicSpline = false;
  std::int32_t cubicSplinePoints = 30;
  std::vector<Vec2> linePoints;  // the stroke as drawn

  // Copies the points (without repeats), smooths them when cubicSpline is set and more
  // than two remain, and marks the graphic for redrawing. An empty list shows nothing.
  void SetPoints(const std::vector<Vec2>& points);

  void populateMesh(std::vector<Vec2>& triangles) const override;
};

}  // namespace quill::game
