#include "engine/frame_record.hpp"

#include <algorithm>

namespace engine {

bool operator==(const FrameRecord& a, const FrameRecord& b) {
  return a.used_ == b.used_ &&
         std::equal(a.calls_.begin(), a.calls_.begin() + static_cast<std::ptrdiff_t>(a.used_),
                    b.calls_.begin());
}

void FrameRecord::begin(Canvas& measurer) {
  used_ = 0;
  measurer_ = &measurer;
}

FrameRecord::Call& FrameRecord::add(Kind kind, Rect r, float radius) {
  if (used_ == calls_.size()) calls_.emplace_back();
  Call& c = calls_[used_++];
  c.kind = kind;
  c.rect = r;
  c.radius = radius;
  c.amount = 0;
  c.first = {};
  c.second = {};
  c.scale = {1, 1};
  c.align = Align::center;
  c.text.clear();
  c.font.clear();
  c.image = nullptr;
  return c;
}

void FrameRecord::fill_rect(Rect r, float radius, Color c) {
  Call& call = add(Kind::fill, r, radius);
  call.first = c;
  call.second = c;
}

void FrameRecord::fill_gradient(Rect r, float radius, Color top, Color bottom) {
  Call& call = add(Kind::fill, r, radius);
  call.first = top;
  call.second = bottom;
}

void FrameRecord::fill_shadow(Rect r, float radius, float blur, Color c) {
  Call& call = add(Kind::shadow, r, radius);
  call.amount = blur;
  call.first = c;
}

void FrameRecord::stroke_rect(Rect r, float radius, float width, Color c) {
  Call& call = add(Kind::stroke, r, radius);
  call.amount = width;
  call.first = c;
}

void FrameRecord::fill_circle(Vec2 center, float radius, Color c) {
  Call& call = add(Kind::circle, {center.x, center.y, 0, 0}, radius);
  call.first = c;
}

void FrameRecord::draw_image(const Image& image, Rect dst, float radius, float opacity) {
  Call& call = add(Kind::image, dst, radius);
  call.amount = opacity;
  call.text = image.path();
  call.image = &image;
}

void FrameRecord::draw_text(std::string_view text, const TextStyle& style, Rect box, Align align,
                            Vec2 scale, Color c) {
  Call& call = add(Kind::text, box, 0);
  call.amount = style.size;
  call.first = c;
  call.scale = scale;
  call.align = align;
  call.text = text;
  call.font = style.font;
}

Vec2 FrameRecord::measure_text(std::string_view text, const TextStyle& style) {
  return measurer_ != nullptr ? measurer_->measure_text(text, style) : Vec2{0, style.size};
}

void FrameRecord::play(Canvas& canvas) const {
  for (std::size_t i = 0; i < used_; ++i) {
    const Call& c = calls_[i];
    switch (c.kind) {
      case Kind::fill:
        if (c.first == c.second) {
          canvas.fill_rect(c.rect, c.radius, c.first);
        } else {
          canvas.fill_gradient(c.rect, c.radius, c.first, c.second);
        }
        break;
      case Kind::shadow:
        canvas.fill_shadow(c.rect, c.radius, c.amount, c.first);
        break;
      case Kind::stroke:
        canvas.stroke_rect(c.rect, c.radius, c.amount, c.first);
        break;
      case Kind::circle:
        canvas.fill_circle({c.rect.x, c.rect.y}, c.radius, c.first);
        break;
      case Kind::image:
        if (c.image != nullptr) canvas.draw_image(*c.image, c.rect, c.radius, c.amount);
        break;
      case Kind::text:
        canvas.draw_text(c.text, TextStyle{c.font, c.amount}, c.rect, c.align, c.scale, c.first);
        break;
    }
  }
}

}  // namespace engine
