// Where the fixed portrait canvas sits in a window of any size (scaled to fit, centred, with
// bars), and the mapping of pointer positions from window to canvas coordinates.
#pragma once

#include "engine/geometry.hpp"

namespace platform {

struct Letterbox {
  float scale = 1;      // output pixels per canvas pixel
  engine::Vec2 offset;  // output position of the canvas's top-left corner

  [[nodiscard]] engine::Vec2 to_output(engine::Vec2 canvas) const {
    return {canvas.x * scale + offset.x, canvas.y * scale + offset.y};
  }
  [[nodiscard]] engine::Vec2 to_canvas(engine::Vec2 output) const {
    return {(output.x - offset.x) / scale, (output.y - offset.y) / scale};
  }
};

// The largest uniform scale that shows the whole canvas inside `output`, centred.
[[nodiscard]] Letterbox fit_canvas(engine::Vec2 output, engine::Vec2 canvas);

// A pointer position in window coordinates (SDL's mouse coordinates; for a finger, its
// normalised position times the window size) to canvas coordinates. The window and its
// drawable may differ in size on high-density screens. Points over the bars land outside the
// canvas and are passed on unchanged, so a release there counts as a release outside.
[[nodiscard]] engine::Vec2 window_to_canvas(engine::Vec2 point, engine::Vec2 window_size,
                                            engine::Vec2 output_size, engine::Vec2 canvas);

}  // namespace platform
