#pragma once
// The stroke the letter wheel draws through the selected letters: a graphic whose
// points are smoothed by a natural cubic spline and turned into triangles with
// rounded caps and joints.
#include <cstdint>
#include <vector>

#include "engine/graphics/DrawList.h"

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

}  // namespace quill::game
