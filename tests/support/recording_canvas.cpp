/*
 * Turns each drawing call into a DrawCall appended in call order, which tests then read whole or
 * filter by text or image path. Radii, blur, stroke width, text style and alignment are not kept.
 */
#include "support/recording_canvas.hpp"

namespace test_support {

using engine::Color;
using engine::Rect;
using engine::Vec2;

void RecordingCanvas::record(DrawCall::Kind kind, Rect r, Color c) {
  // Opacity comes from the colour's alpha, so 255 gives 1 and 51 gives 0.2.
  calls_.push_back({kind, r, c, static_cast<float>(c.a) / 255.0f, {}, {1, 1}});
}

void RecordingCanvas::fill_rect(Rect r, float /*radius*/, Color c) {
  record(DrawCall::Kind::fill_rect, r, c);
}

void RecordingCanvas::fill_gradient(Rect r, float /*radius*/, Color top, Color /*bottom*/) {
  // Only the top colour is recorded.
  record(DrawCall::Kind::fill_gradient, r, top);
}

void RecordingCanvas::fill_shadow(Rect r, float /*radius*/, float /*blur*/, Color c) {
  record(DrawCall::Kind::fill_shadow, r, c);
}

void RecordingCanvas::stroke_rect(Rect r, float /*radius*/, float /*width*/, Color c) {
  record(DrawCall::Kind::stroke_rect, r, c);
}

void RecordingCanvas::fill_circle(Vec2 center, float radius, Color c) {
  // A circle at (10, 10) with radius 4 is recorded as the rectangle at (6, 6), 8 by 8.
  record(DrawCall::Kind::fill_circle,
         {center.x - radius, center.y - radius, 2 * radius, 2 * radius}, c);
}

void RecordingCanvas::draw_image(const engine::Image& image, Rect dst, float /*radius*/,
                                 float opacity) {
  // Adding 0.5 rounds to nearest: opacity 0.5 gives 128. Opacity must lie within 0 to 1 for the
  // result to fit a byte.
  const auto alpha = static_cast<std::uint8_t>(opacity * 255.0f + 0.5f);
  calls_.push_back(
      {DrawCall::Kind::image, dst, Color{255, 255, 255, alpha}, opacity, image.path(), {1, 1}});
}

void RecordingCanvas::draw_text(std::string_view text, const engine::TextStyle& /*style*/, Rect box,
                                engine::Align /*align*/, Vec2 scale, Color c) {
  calls_.push_back(
      {DrawCall::Kind::text, box, c, static_cast<float>(c.a) / 255.0f, std::string(text), scale});
}

Vec2 RecordingCanvas::measure_text(std::string_view text, const engine::TextStyle& style) {
  // Five bytes at size 20 measure 50 by 20.
  return {static_cast<float>(text.size()) * style.size / 2, style.size};
}

std::vector<DrawCall> RecordingCanvas::texts(std::string_view text) const {
  std::vector<DrawCall> out;
  for (const auto& c : calls_) {
    // The kind is checked too, because image calls keep their path in the same text field.
    if (c.kind == DrawCall::Kind::text && c.text == text) out.push_back(c);
  }
  return out;
}

std::vector<DrawCall> RecordingCanvas::images(std::string_view path) const {
  std::vector<DrawCall> out;
  for (const auto& c : calls_) {
    if (c.kind == DrawCall::Kind::image && c.text == path) out.push_back(c);
  }
  return out;
}

}  // namespace test_support
