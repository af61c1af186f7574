// One frame's drawing as a list of canvas calls: recorded from the tree, compared with the
// frame before, and played onto the real canvas only when they differ. Comparing what would
// be drawn catches every visible change, whichever element or property made it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas.hpp"

namespace engine {

class FrameRecord final : public Canvas {
 public:
  // Forgets the calls; text is measured by `measurer` (the real canvas) while recording.
  void begin(Canvas& measurer);
  // Plays the calls onto `canvas`. Where it keeps layers, each run of calls is a layer, and
  // one whose calls are the same as in `last` (the frame played before onto the same canvas,
  // when nothing since made its pictures stale) may be blended from what was kept.
  void play(Canvas& canvas, const FrameRecord* last = nullptr) const;
  [[nodiscard]] std::size_t size() const { return used_; }
  // The canvas area where this frame differs from `last`, when both draw the same sequence of
  // calls and only some of them changed; nothing when the whole frame should be drawn.
  [[nodiscard]] std::optional<Rect> damage_since(const FrameRecord& last) const;
  friend bool operator==(const FrameRecord& a, const FrameRecord& b);

  void fill_rect(Rect r, float radius, Color c) override;
  void fill_gradient(Rect r, float radius, Color top, Color bottom) override;
  void fill_shadow(Rect r, float radius, float blur, Color c) override;
  void stroke_rect(Rect r, float radius, float width, Color c) override;
  void fill_circle(Vec2 center, float radius, Color c) override;
  void draw_image(const Image& image, Rect dst, float radius, float opacity) override;
  void draw_text(std::string_view text, const TextStyle& style, Rect box, Align align, Vec2 scale,
                 Color c) override;
  [[nodiscard]] Vec2 measure_text(std::string_view text, const TextStyle& style) override;
  [[nodiscard]] bool records_layers() const override { return true; }
  void mark_layer_begin(float opacity) override;
  void mark_layer_end() override;

 private:
  enum class Kind { fill, shadow, stroke, circle, image, text, layer_begin, layer_end };
  // A run of calls played as one layer: [begin, end) at `opacity`.
  struct Layer {
    std::size_t begin = 0;
    std::size_t end = 0;
    float opacity = 1;
  };
  struct Call {
    Kind kind = Kind::fill;
    Rect rect;
    float radius = 0;
    float amount = 0;  // blur, stroke width, opacity or font size
    Color first;
    Color second;
    Vec2 scale{1, 1};
    Align align = Align::center;
    std::string text;              // the text, the font's name or the image's path
    std::string font;              // for text
    const Image* image = nullptr;  // valid only during the frame it was recorded in
    friend bool operator==(const Call& a, const Call& b) {
      // Images compare by path: the handle may be a new one for the same picture.
      return a.kind == b.kind && a.rect == b.rect && a.radius == b.radius && a.amount == b.amount &&
             a.first == b.first && a.second == b.second && a.scale == b.scale &&
             a.align == b.align && a.text == b.text && a.font == b.font;
    }
  };
  Call& add(Kind kind, Rect r, float radius);
  // What a call may paint, generously (text may overhang its box).
  [[nodiscard]] Rect bounds(const Call& c) const;
  // The frame as layers: each marked layer, and each run of calls between them at opacity 1.
  [[nodiscard]] std::vector<Layer> layers() const;
  [[nodiscard]] bool same_calls(const Layer& mine, const FrameRecord& other,
                                const Layer& theirs) const;
  // Plays [begin, end) with `fold` multiplied into every colour and opacity; marks nested
  // there fold their opacity in too.
  void play_calls(Canvas& canvas, std::size_t begin, std::size_t end, float fold) const;

  // Entries past used_ are kept from longer frames, so their strings are reused.
  std::vector<Call> calls_;
  std::size_t used_ = 0;
  Canvas* measurer_ = nullptr;
};

}  // namespace engine
