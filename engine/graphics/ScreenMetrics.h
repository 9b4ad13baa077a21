#pragma once
// Facts about the physical screen that layout rules need (the banner's density factor),
// published by the backend as an engine service: engine.service<gfx::ScreenMetrics>().
namespace quill::gfx {

struct ScreenMetrics {
  // Dots per inch; 160 (the baseline phone density) until a backend knows better.
  float dpi = 160.0f;
};

}  // namespace quill::gfx
