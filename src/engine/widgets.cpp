/*
 * Paints the basic elements back to front within their last laid-out rectangles, and turns pointer
 * calls into button signals. Colours take the inherited opacity through with_alpha, while images
 * receive it directly. A button's held flag links the two halves: pointer_down sets it, drawing
 * reads it, and pointer_up clears it before reporting a press.
 */
#include "engine/widgets.hpp"

#include <algorithm>
#include <utility>

namespace engine {

// Accepts six or eight hex digits after an optional '#'; any other length or a bad digit gives a
// default Color. Six digits leave alpha at 255, so "#ff8000" becomes 255, 128, 0, 255.
Color Color::hex(std::string_view text) {
  auto nibble = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return {};
  std::uint8_t parts[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    const int hi = nibble(text[2 * i]);
    const int lo = nibble(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return {};
    parts[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

Color Color::with_alpha(float factor) const {
  // Clamping keeps the result within a byte, and adding 0.5 rounds to nearest: alpha 255 at factor
  // 0.5 is 127.5, stored as 128.
  const float a = static_cast<float>(this->a) * std::clamp(factor, 0.0f, 1.0f);
  return {r, g, b, static_cast<std::uint8_t>(a + 0.5f)};
}

Label::Label(std::string name, std::string text, TextStyle style)
    : Node(std::move(name)), text_(std::move(text)), style_(std::move(style)) {}

void Label::draw(Canvas& canvas, float opacity) const {
  if (text_.empty()) return;
  if (shadow_.a > 0) {
    canvas.draw_text(text_, style_, global_rect().moved(shadow_offset_.x, shadow_offset_.y), align_,
                     scale_, shadow_.with_alpha(opacity));
  }
  canvas.draw_text(text_, style_, global_rect(), align_, scale_, color_.with_alpha(opacity));
}

Panel::Panel(std::string name, PanelStyle style) : Node(std::move(name)), style_(style) {}

void Panel::draw(Canvas& canvas, float opacity) const {
  const Rect r = global_rect();
  if (style_.shadow.a > 0) {
    canvas.fill_shadow(r.moved(style_.shadow_offset.x, style_.shadow_offset.y), style_.radius,
                       style_.shadow_blur, style_.shadow.with_alpha(opacity));
  }
  // A visible bottom colour selects the gradient even when the top fill is fully transparent.
  if (style_.fill_bottom.a > 0) {
    canvas.fill_gradient(r, style_.radius, style_.fill.with_alpha(opacity),
                         style_.fill_bottom.with_alpha(opacity));
  } else if (style_.fill.a > 0) {
    canvas.fill_rect(r, style_.radius, style_.fill.with_alpha(opacity));
  }
  if (style_.border_width > 0 && style_.border.a > 0) {
    canvas.stroke_rect(r, style_.radius, style_.border_width, style_.border.with_alpha(opacity));
  }
}

ImageRect::ImageRect(std::string name, std::shared_ptr<const Image> image, float radius)
    : Node(std::move(name)), image_(std::move(image)), radius_(radius) {}

void ImageRect::draw(Canvas& canvas, float opacity) const {
  if (image_) canvas.draw_image(*image_, global_rect(), radius_, opacity);
}

Button::Button(std::string name, std::string text, ButtonStyle style, TextStyle text_style)
    : Node(std::move(name)),
      text_(std::move(text)),
      style_(style),
      text_style_(std::move(text_style)) {}

void Button::pointer_down(Vec2 /*p*/) {
  // Leaving held_ unset means the matching release reports nothing, even if the button is enabled
  // in between.
  if (!enabled()) return;
  held_ = true;
  pressed_down_.emit();
}

void Button::pointer_up(Vec2 /*p*/, bool inside) {
  // Cleared before emitting, so handlers already see the button released; a release outside or
  // while disabled also ends the hold.
  const bool was_held = std::exchange(held_, false);
  if (was_held && inside && enabled()) pressed_.emit();
}

// The face gives up the lip's height and sinks by 0.6 of it while held. With y 100, height 60 and
// depth 10, the face spans 100 to 150, or 106 to 156 when held, leaving 4 pixels of lip showing.
Rect Button::face_rect() const {
  Rect r = global_rect();
  r.h -= style_.depth;
  if (held_ && enabled()) r.y += style_.depth * 0.6f;
  return r;
}

void Button::draw(Canvas& canvas, float opacity) const {
  const Rect r = global_rect();
  if (style_.shadow.a > 0) {
    canvas.fill_shadow(r.moved(0, 4), style_.radius, style_.shadow_blur,
                       style_.shadow.with_alpha(opacity));
  }
  // Drawn before the face, which covers all but its bottom edge.
  if (style_.depth > 0 && style_.lip.a > 0) {
    canvas.fill_rect({r.x, r.y + style_.depth, r.w, r.h - style_.depth}, style_.radius,
                     style_.lip.with_alpha(opacity));
  }
  // Disabled wins over held, so disabling a button mid-press shows the disabled colour at once.
  const Color face = !enabled() ? style_.face_disabled : held_ ? style_.face_pressed : style_.face;
  const Rect f = face_rect();
  canvas.fill_rect(f, style_.radius, face.with_alpha(opacity));
  const Color text = enabled() ? style_.text : style_.text_disabled;
  if (icon_ && text_.empty()) {
    const Vec2 c = f.center();
    const Rect dst{c.x - icon_size_.x / 2, c.y - icon_size_.y / 2, icon_size_.x, icon_size_.y};
    canvas.draw_image(*icon_, dst, 0, opacity * (enabled() ? 1.0f : 0.5f));
  } else if (icon_) {
    const Rect dst{f.x + 18, f.y + (f.h - icon_size_.y) / 2, icon_size_.x, icon_size_.y};
    canvas.draw_image(*icon_, dst, 0, opacity * (enabled() ? 1.0f : 0.5f));
    // The text is centred in what remains right of the icon, less a 12 pixel margin: a face 200
    // wide at x 0 with a 40 wide icon leaves 58 to 188.
    const Rect text_box{dst.x + dst.w, f.y, f.w - (dst.x + dst.w - f.x) - 12, f.h};
    canvas.draw_text(text_, text_style_, text_box, Align::center, {1, 1}, text.with_alpha(opacity));
  } else if (!text_.empty()) {
    canvas.draw_text(text_, text_style_, f, Align::center, {1, 1}, text.with_alpha(opacity));
  }
}

ImageButton::ImageButton(std::string name, float radius)
    : Button(std::move(name)), radius_(radius) {}

// Replaces the base drawing entirely: of the button style only the shadow is used, and corners
// follow this class's own radius.
void ImageButton::draw(Canvas& canvas, float opacity) const {
  const Rect r = global_rect();
  if (style().shadow.a > 0) {
    canvas.fill_shadow(r.moved(0, 4), radius_, style().shadow_blur,
                       style().shadow.with_alpha(opacity));
  }
  if (image_) canvas.draw_image(*image_, r, radius_, opacity);
  if (is_held() && enabled()) canvas.fill_rect(r, radius_, Color{0, 0, 0, 60}.with_alpha(opacity));
}

}  // namespace engine
