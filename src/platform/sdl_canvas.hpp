// The toolkit's Canvas drawn with an SDL renderer (a window's or an offscreen software one):
// anti-aliased rounded shapes, soft shadows, pictures with rounded corners and tinted text.
// Include only from src/platform/ and src/app/.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas.hpp"
#include "platform/assets.hpp"
#include "platform/letterbox.hpp"

struct SDL_Renderer;

namespace platform {

class SdlCanvas final : public engine::Canvas {
 public:
  // Draws on `renderer` (which must outlive the canvas) with resources read through `assets`.
  SdlCanvas(SDL_Renderer* renderer, const Assets& assets);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Where canvas coordinates land on the renderer's output. Text is rendered at the output's
  // resolution, so it stays crisp whatever the window's size.
  void set_letterbox(Letterbox letterbox);
  [[nodiscard]] const Letterbox& letterbox() const;
  // Forgets every texture, e.g. after the renderer reported that it lost them.
  void drop_textures();
  // Tries the pictures that could not be read again at their next draw (until then, and
  // while one is still missing, its placeholder shows).
  void retry_missing_images();
  // Picture files decoded so far (each decoded once while it stays cached).
  [[nodiscard]] std::size_t images_decoded() const;
  // Decodes and uploads the picture now, so the frame that first shows it need not.
  void preload(const std::string& path);
  // After a frame was presented: text no longer drawn lets go of its texture.
  void end_frame();
  // Frames are drawn onto a target texture of `width` x `height` output pixels cleared to
  // `backdrop`, whose layers may be kept as textures of that size; (0, 0): drawn straight
  // onto a window, without layers.
  void set_frame(int width, int height, engine::Color backdrop);
  // The next frame, when made only of layers, may be blended straight onto the window at
  // `x`, `y` (output pixels) of a window `width` x `height`, its bars with it;
  // went_to_window() tells whether the last one was.
  void offer_window(int x, int y, int width, int height);
  [[nodiscard]] bool went_to_window() const;

  // Strokes lie inside the rectangle's edge, like a border.
  void fill_rect(engine::Rect r, float radius, engine::Color c) override;
  void fill_gradient(engine::Rect r, float radius, engine::Color top,
                     engine::Color bottom) override;
  void fill_shadow(engine::Rect r, float radius, float blur, engine::Color c) override;
  void stroke_rect(engine::Rect r, float radius, float width, engine::Color c) override;
  void fill_circle(engine::Vec2 center, float radius, engine::Color c) override;
  void draw_image(const engine::Image& image, engine::Rect dst, float radius,
                  float opacity) override;
  void draw_text(std::string_view text, const engine::TextStyle& style, engine::Rect box,
                 engine::Align align, engine::Vec2 scale, engine::Color c) override;
  [[nodiscard]] engine::Vec2 measure_text(std::string_view text,
                                          const engine::TextStyle& style) override;
  [[nodiscard]] bool keeps_layers() const override;
  bool begin_layer(std::size_t index, bool unchanged) override;
  void end_layer(float opacity) override;
  void layers_done(std::size_t count) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
