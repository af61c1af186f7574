/*
 * Fits the canvas by the tighter of the two axis ratios, and maps pointers by running that same
 * fit backwards.
 */
#include "platform/letterbox.hpp"

#include <algorithm>

namespace platform {

Letterbox fit_canvas(engine::Vec2 output, engine::Vec2 canvas) {
  if (output.x <= 0 || output.y <= 0 || canvas.x <= 0 || canvas.y <= 0) return {};
  // An output of 1000x800 and a canvas of 400x800 give min(2.5, 1) = 1 and an offset of (300, 0).
  const float scale = std::min(output.x / canvas.x, output.y / canvas.y);
  return {scale, {(output.x - canvas.x * scale) / 2, (output.y - canvas.y * scale) / 2}};
}

engine::Vec2 window_to_canvas(engine::Vec2 point, engine::Vec2 window_size,
                              engine::Vec2 output_size, engine::Vec2 canvas) {
  if (window_size.x <= 0 || window_size.y <= 0) return point;
  const engine::Vec2 output{point.x * output_size.x / window_size.x,
                            point.y * output_size.y / window_size.y};
  return fit_canvas(output_size, canvas).to_canvas(output);
}

}  // namespace platform
