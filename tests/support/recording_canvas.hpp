// A Canvas that draws nothing and records every call, so tests can check what would be drawn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.hpp"

namespace test_support {

struct DrawCall {
  enum class Kind { fill_rect, fill_gradient, fill_shadow, stroke_rect, fill_circle, image, text };
  Kind kind;
  engine::Rect rect;         // the destination (for a circle: its bounding box)
  engine::Color color;       // fill, top or text colour; for an image, white with its alpha
  float opacity = 1;         // for an image: its opacity; otherwise color.a / 255
  std::string text;          // for text: the text; for an image: its path
  engine::Vec2 scale{1, 1};  // for text
};

class RecordingCanvas : public engine::Canvas {
 public:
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
  // Half the font size per byte wide, the font size high: enough for layout to depend on.
  [[nodiscard]] engine::Vec2 measure_text(std::string_view text,
                                          const engine::TextStyle& style) override;

  [[nodiscard]] const std::vector<DrawCall>& calls() const { return calls_; }
  // The calls that drew this text or this image path, in order.
  [[nodiscard]] std::vector<DrawCall> texts(std::string_view text) const;
  [[nodiscard]] std::vector<DrawCall> images(std::string_view path) const;
  void clear() { calls_.clear(); }

 private:
  void record(DrawCall::Kind kind, engine::Rect r, engine::Color c);
  std::vector<DrawCall> calls_;
};

}  // namespace test_support
