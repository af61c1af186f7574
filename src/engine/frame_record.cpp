/*
 * Records a frame's canvas calls in a reusable list, then compares it with another record or plays
 * it onto a real canvas. Recording starts with begin(), after which the drawing methods fill slots
 * through add(). From two records, damage_since() finds the area to repaint, while play() cuts a
 * marked frame into layers and tells the canvas which of them have unchanged calls. Layer opacity
 * is either left to the canvas or folded into the colours, depending on whether it keeps layers.
 */
#include "engine/frame_record.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

bool operator==(const FrameRecord& a, const FrameRecord& b) {
  return a.used_ == b.used_ &&
         std::equal(a.calls_.begin(), a.calls_.begin() + static_cast<std::ptrdiff_t>(a.used_),
                    b.calls_.begin());
}

// The old calls stay in the list past used_, and their image pointers may be stale, so readers
// must stop at used_.
void FrameRecord::begin(Canvas& measurer) {
  used_ = 0;
  measurer_ = &measurer;
}

// A slot may hold a call from an earlier frame, so each field is reset: comparison looks at fields
// that the new kind does not set. The reference lasts until the next add(), which may move the
// list.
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
  // Equal colours mark a plain fill; play_calls() chooses between fill_rect and fill_gradient by
  // comparing the two.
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
  // The rectangle's corner holds the centre here, so bounds() has to build the box: centre (100,
  // 100) and radius 20 give 80, 80, 40, 40 before the margin.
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

void FrameRecord::mark_layer_begin(float opacity) {
  add(Kind::layer_begin, {}, 0).amount = opacity;
}

void FrameRecord::mark_layer_end() {
  (void)add(Kind::layer_end, {}, 0);
}

Vec2 FrameRecord::measure_text(std::string_view text, const TextStyle& style) {
  return measurer_ != nullptr ? measurer_->measure_text(text, style) : Vec2{0, style.size};
}

namespace {

Rect grown(Rect r, float by) {
  return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

Rect joined(Rect a, Rect b) {
  // An empty first rectangle counts as nothing, so the zero damage that damage_since() starts from
  // does not stretch the result to the origin.
  if (a.w <= 0 || a.h <= 0) return b;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Rect FrameRecord::bounds(const Call& c) const {
  constexpr float kMargin = 2;  // the anti-aliased fringe and rounding to whole pixels
  switch (c.kind) {
    case Kind::fill:
    case Kind::stroke:
    case Kind::image:
      return grown(c.rect, kMargin);
    case Kind::shadow:
      return grown(c.rect, c.amount / 2 + kMargin);
    case Kind::circle:
      return grown({c.rect.x - c.radius, c.rect.y - c.radius, 2 * c.radius, 2 * c.radius}, kMargin);
    case Kind::layer_begin:
    case Kind::layer_end:
      return c.rect;  // a layer's blend changes the whole frame: see damage_since
    case Kind::text: {
      // As wide as measured, placed by the alignment, and a whole line above and below the
      // box's middle; then scaled about the box's centre as the canvas does.
      const float w = measurer_ != nullptr
                          ? measurer_->measure_text(c.text, TextStyle{c.font, c.amount}).x
                          : c.rect.w;
      const Vec2 centre = c.rect.center();
      float x = centre.x - w / 2;
      if (c.align == Align::left) x = c.rect.x;
      if (c.align == Align::right) x = c.rect.x + c.rect.w - w;
      const float h = c.amount * 1.5f;
      // Text wider than its box widens the area: 160 measured, centred in a box of 100 at x 0,
      // gives x = -30 and a line from -30 to 130.
      const Rect line{std::min(x, c.rect.x), centre.y - h,
                      std::max(x + w, c.rect.x + c.rect.w) - std::min(x, c.rect.x), 2 * h};
      const Rect scaled{centre.x + (line.x - centre.x) * c.scale.x,
                        centre.y + (line.y - centre.y) * c.scale.y, line.w * c.scale.x,
                        line.h * c.scale.y};
      return grown(joined(line, scaled), kMargin);
    }
  }
  return c.rect;
}

std::optional<Rect> FrameRecord::damage_since(const FrameRecord& last) const {
  // Calls are paired by position, so a differing count means a full redraw. Two equal frames give
  // an empty rectangle, which is not the same answer as nullopt.
  if (used_ != last.used_) return std::nullopt;
  Rect damage{0, 0, 0, 0};
  for (std::size_t i = 0; i < used_; ++i) {
    const Call& now = calls_[i];
    const Call& before = last.calls_[i];
    if (now == before) continue;
    // A layer blended at another opacity changes everything it covers.
    if (now.kind == Kind::layer_begin || before.kind == Kind::layer_begin) return std::nullopt;
    // The call's old place must be repainted as well as its new one, or a moved element would
    // leave its former picture behind.
    damage = joined(damage, joined(bounds(now), last.bounds(before)));
  }
  return damage;
}

namespace {

Color folded(Color c, float fold) {
  if (fold >= 1) return c;
  c.a = static_cast<std::uint8_t>(std::lround(static_cast<float>(c.a) * std::max(fold, 0.0f)));
  return c;
}

}  // namespace

// With calls fill, begin at 0.5, text, end, fill, the result is [0, 1) at 1, [2, 3) at 0.5 and [4,
// 5) at 1. The outermost marks themselves fall outside the ranges.
std::vector<FrameRecord::Layer> FrameRecord::layers() const {
  std::vector<Layer> out;
  std::size_t run = 0;  // where the current run of unmarked calls began
  int depth = 0;
  for (std::size_t i = 0; i < used_; ++i) {
    const Call& c = calls_[i];
    // Depth rises at each begin mark, but only the outermost opens a layer; nested marks stay
    // among its calls for play_calls() to fold.
    if (c.kind == Kind::layer_begin && depth++ == 0) {
      if (i > run) out.push_back({run, i, 1});
      out.push_back({i + 1, i + 1, c.amount});
    } else if (c.kind == Kind::layer_end && depth > 0 && --depth == 0) {
      out.back().end = i;
      run = i + 1;
    }
  }
  if (depth > 0) {
    out.back().end = used_;  // an unclosed mark: the layer runs to the frame's end
  } else if (used_ > run) {
    out.push_back({run, used_, 1});
  }
  return out;
}

// Opacity is left out on purpose of the comparison: a layer that only fades still matches, so its
// kept picture can be blended at the new opacity.
bool FrameRecord::same_calls(const Layer& mine, const FrameRecord& other,
                             const Layer& theirs) const {
  return mine.end - mine.begin == theirs.end - theirs.begin &&
         std::equal(calls_.begin() + static_cast<std::ptrdiff_t>(mine.begin),
                    calls_.begin() + static_cast<std::ptrdiff_t>(mine.end),
                    other.calls_.begin() + static_cast<std::ptrdiff_t>(theirs.begin));
}

void FrameRecord::play(Canvas& canvas, const FrameRecord* last) const {
  const bool marked =
      std::any_of(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(used_),
                  [](const Call& c) { return c.kind == Kind::layer_begin; });
  if (!marked || !canvas.keeps_layers()) {
    play_calls(canvas, 0, used_, 1);
    canvas.layers_done(0);
    return;
  }
  const std::vector<Layer> mine = layers();
  const std::vector<Layer> theirs = last != nullptr ? last->layers() : std::vector<Layer>{};
  for (std::size_t i = 0; i < mine.size(); ++i) {
    // Layers are matched by index, so one inserted early shifts those after it, and they are
    // compared with the wrong partners and usually redrawn.
    const bool unchanged = i < theirs.size() && same_calls(mine[i], *last, theirs[i]);
    // The calls are drawn with fold 1 because end_layer() applies the layer's opacity; folding it
    // in here too would apply it twice.
    if (canvas.begin_layer(i, unchanged)) play_calls(canvas, mine[i].begin, mine[i].end, 1);
    canvas.end_layer(mine[i].opacity);
  }
  canvas.layers_done(mine.size());
}

void FrameRecord::play_calls(Canvas& canvas, std::size_t begin, std::size_t end, float fold) const {
  std::vector<float> folds;  // the fold outside each open nested mark
  for (std::size_t i = begin; i < end; ++i) {
    const Call& c = calls_[i];
    switch (c.kind) {
      case Kind::fill:
        if (c.first == c.second) {
          canvas.fill_rect(c.rect, c.radius, folded(c.first, fold));
        } else {
          canvas.fill_gradient(c.rect, c.radius, folded(c.first, fold), folded(c.second, fold));
        }
        break;
      case Kind::shadow:
        canvas.fill_shadow(c.rect, c.radius, c.amount, folded(c.first, fold));
        break;
      case Kind::stroke:
        canvas.stroke_rect(c.rect, c.radius, c.amount, folded(c.first, fold));
        break;
      case Kind::circle:
        canvas.fill_circle({c.rect.x, c.rect.y}, c.radius, folded(c.first, fold));
        break;
      case Kind::image:
        if (c.image != nullptr) canvas.draw_image(*c.image, c.rect, c.radius, c.amount * fold);
        break;
      case Kind::text:
        canvas.draw_text(c.text, TextStyle{c.font, c.amount}, c.rect, c.align, c.scale,
                         folded(c.first, fold));
        break;
      case Kind::layer_begin:
        folds.push_back(fold);
        // A mark of 0.5 inside a fold of 0.8 gives 0.4. The outer value is saved rather than
        // recovered by division, which an opacity of 0 would make impossible.
        fold *= c.amount;
        break;
      case Kind::layer_end:
        if (!folds.empty()) {
          fold = folds.back();
          folds.pop_back();
        }
        break;
    }
  }
}

}  // namespace engine
