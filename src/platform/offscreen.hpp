// A software renderer onto a canvas-sized surface, for screenshots of headless runs.
// Include only from src/app/ and src/platform/.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "engine/stage.hpp"
#include "platform/assets.hpp"
#include "platform/letterbox.hpp"
#include "platform/sdl_canvas.hpp"

namespace platform {

class Offscreen {
 public:
  static constexpr engine::Color kBackdrop{0x2B, 0x2D, 0x5C, 255};

  // SDL's software rasteriser places vertices to half a pixel, too coarse for one-pixel
  // anti-aliased edges; so frames are drawn at `oversample` times the size and averaged down.
  static constexpr int kOversample = 2;

  // A picture of `size` pixels, one per canvas pixel. Throws std::runtime_error when SDL
  // cannot make it.
  explicit Offscreen(const Assets& assets, engine::Vec2 size = engine::Stage::kCanvasSize,
                     int oversample = kOversample);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  // Clears to `background`, lets `draw` paint, and finishes the frame on the surface.
  void render(const std::function<void(engine::Canvas&)>& draw,
              engine::Color background = kBackdrop);
  // The canvas itself, for drawing piecemeal; call flush() before reading pixels. Its
  // letterbox is the oversampling: change it only on an Offscreen made with oversample 1.
  [[nodiscard]] SdlCanvas& canvas();
  void clear(engine::Color background);
  // Where the canvas lands in the picture, as a window shows it (scaled, with bars); the
  // oversampling stays.
  void set_letterbox(const Letterbox& box);
  // Finishes drawing and brings the picture up to date.
  void flush();

  // The colour of one pixel of the last frame (opaque black outside the surface).
  [[nodiscard]] engine::Color pixel(int x, int y) const;
  // Writes the last frame as a PNG; false when the file cannot be written.
  bool save_png(const std::filesystem::path& file) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
