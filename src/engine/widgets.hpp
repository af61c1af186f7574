// The basic visible elements: labels, styled panels, images, buttons and image buttons.
#pragma once

#include <memory>
#include <string>

#include "engine/canvas.hpp"
#include "engine/node.hpp"
#include "engine/signal.hpp"

namespace engine {

class Label : public Node {
 public:
  explicit Label(std::string name, std::string text = {}, TextStyle style = {});

  void set_text(std::string t) { text_ = std::move(t); }
  [[nodiscard]] const std::string& text() const { return text_; }
  void set_color(Color c) { color_ = c; }
  [[nodiscard]] Color color() const { return color_; }
  void set_scale(Vec2 s) { scale_ = s; }
  [[nodiscard]] Vec2 scale() const { return scale_; }
  void set_style(TextStyle s) { style_ = std::move(s); }
  [[nodiscard]] const TextStyle& style() const { return style_; }
  void set_align(Align a) { align_ = a; }
  // A soft drop shadow under the text, for text over pictures or busy backgrounds.
  void set_shadow(Color c, Vec2 offset) {
    shadow_ = c;
    shadow_offset_ = offset;
  }

 protected:
  void draw(Canvas& canvas, float opacity) const override;

 private:
  std::string text_;
  TextStyle style_;
  Color color_{255, 255, 255};
  Vec2 scale_{1, 1};
  Align align_ = Align::center;
  Color shadow_{0, 0, 0, 0};
  Vec2 shadow_offset_{0, 0};
};

struct PanelStyle {
  Color fill{255, 255, 255};
  Color fill_bottom{0, 0, 0, 0};  // alpha 0: a flat fill
  float radius = 0;
  Color border{0, 0, 0, 0};
  float border_width = 0;
  Color shadow{0, 0, 0, 0};
  float shadow_blur = 0;
  Vec2 shadow_offset{0, 0};
};

// A rounded, optionally shadowed and bordered rectangle; with blocks_pointer set it also
// keeps presses from reaching whatever lies beneath.
class Panel : public Node {
 public:
  explicit Panel(std::string name, PanelStyle style = {});
  void set_style(PanelStyle s) { style_ = s; }
  [[nodiscard]] const PanelStyle& style() const { return style_; }

 protected:
  void draw(Canvas& canvas, float opacity) const override;

 private:
  PanelStyle style_;
};

class ImageRect : public Node {
 public:
  explicit ImageRect(std::string name, std::shared_ptr<const Image> image = {}, float radius = 0);
  void set_image(std::shared_ptr<const Image> image) { image_ = std::move(image); }
  [[nodiscard]] const Image* image() const { return image_.get(); }

 protected:
  void draw(Canvas& canvas, float opacity) const override;

 private:
  std::shared_ptr<const Image> image_;
  float radius_;
};

struct ButtonStyle {
  Color face{255, 255, 255};
  Color face_pressed{230, 230, 240};
  Color face_disabled{200, 200, 210};
  Color lip{0, 0, 0, 0};  // the darker bottom edge that makes the button look raised
  float depth = 0;        // height of the lip in pixels
  Color text{43, 45, 66};
  Color text_disabled{140, 140, 160};
  float radius = 16;
  Color shadow{0, 0, 0, 0};
  float shadow_blur = 0;
};

// Reports `pressed_down` at the press and `pressed` at a release inside; a disabled button
// reports nothing but still keeps the press from what lies beneath it.
class Button : public Node {
 public:
  explicit Button(std::string name, std::string text = {}, ButtonStyle style = {},
                  TextStyle text_style = {});

  [[nodiscard]] Sink<> pressed_down() { return Sink<>(pressed_down_); }
  [[nodiscard]] Sink<> pressed() { return Sink<>(pressed_); }

  void set_text(std::string t) { text_ = std::move(t); }
  [[nodiscard]] const std::string& text() const { return text_; }
  void set_style(ButtonStyle s) { style_ = s; }
  [[nodiscard]] const ButtonStyle& style() const { return style_; }
  void set_text_style(TextStyle s) { text_style_ = std::move(s); }
  void set_icon(std::shared_ptr<const Image> icon, Vec2 size) {
    icon_ = std::move(icon);
    icon_size_ = size;
  }
  [[nodiscard]] bool is_held() const { return held_; }

  [[nodiscard]] bool catches_pointer() const override { return true; }
  void pointer_down(Vec2 p) override;
  void pointer_up(Vec2 p, bool inside) override;

 protected:
  void draw(Canvas& canvas, float opacity) const override;
  // The face's rectangle as drawn now (it sinks while held).
  [[nodiscard]] Rect face_rect() const;

 private:
  std::string text_;
  ButtonStyle style_;
  TextStyle text_style_;
  std::shared_ptr<const Image> icon_;
  Vec2 icon_size_{0, 0};
  bool held_ = false;
  Signal<> pressed_down_;
  Signal<> pressed_;
};

// A button that shows a picture, with rounded corners; darkened while held.
class ImageButton : public Button {
 public:
  explicit ImageButton(std::string name, float radius = 0);
  void set_image(std::shared_ptr<const Image> image) { image_ = std::move(image); }
  [[nodiscard]] const Image* image() const { return image_.get(); }

 protected:
  void draw(Canvas& canvas, float opacity) const override;

 private:
  std::shared_ptr<const Image> image_;
  float radius_;
};

}  // namespace engine
