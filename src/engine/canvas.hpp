// What the toolkit needs from a renderer; the platform implements it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/geometry.hpp"

namespace engine {

// A picture known by its resource path. Decoding may be deferred until it is first drawn,
// so that assigning pictures costs nothing at start-up or in headless runs.
class Image {
 public:
  virtual ~Image() = default;
  [[nodiscard]] virtual const std::string& path() const = 0;
};

class ImageStore {
 public:
  virtual ~ImageStore() = default;
  // Paths are relative to the resource root, e.g. "assets/fotos/_12_3.webp".
  [[nodiscard]] virtual std::shared_ptr<const Image> load(const std::string& path) = 0;
  // The picture will be shown soon (the next level's, say): a store that decodes may do so
  // now, while nothing moves, instead of in the frame that first shows it.
  virtual void prefetch(const std::string& /*path*/) {}
};

struct TextStyle {
  std::string font = "display";  // "display" (rounded, bold) or "body" (regular)
  float size = 40;               // pixel height on the canvas
};

enum class Align { left, center, right };

// All coordinates are canvas pixels (the 720x1280 portrait canvas). Colours arrive with the
// node's effective opacity already folded into their alpha.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void fill_rect(Rect r, float radius, Color c) = 0;
  virtual void fill_gradient(Rect r, float radius, Color top, Color bottom) = 0;
  // A soft shadow around r whose alpha fades to nothing over `blur` pixels.
  virtual void fill_shadow(Rect r, float radius, float blur, Color c) = 0;
  virtual void stroke_rect(Rect r, float radius, float width, Color c) = 0;
  virtual void fill_circle(Vec2 center, float radius, Color c) = 0;
  // Draws the image stretched over dst with rounded corners; opacity in 0..1.
  virtual void draw_image(const Image& image, Rect dst, float radius, float opacity) = 0;
  // Draws one line of text inside box, vertically centred, scaled about the box's centre.
  virtual void draw_text(std::string_view text, const TextStyle& style, Rect box, Align align,
                         Vec2 scale, Color c) = 0;
  [[nodiscard]] virtual Vec2 measure_text(std::string_view text, const TextStyle& style) = 0;

  // A frame record takes a layer's bounds as two marks around its calls; other canvases
  // never see them (the node folds its opacity into its calls instead).
  [[nodiscard]] virtual bool records_layers() const { return false; }
  virtual void mark_layer_begin(float /*opacity*/) {}
  virtual void mark_layer_end() {}

  // Layers: a frame split into runs of calls, each painted into a kept picture and blended
  // onto the frame, so a fade costs a blend of what is already drawn rather than a redraw.
  // Whether this canvas keeps layers now; the frame record asks before playing one, and on a
  // canvas that does not, draws the layer's calls with its opacity folded into them.
  [[nodiscard]] virtual bool keeps_layers() const { return false; }
  // Starts layer `index` of the frame. `unchanged`: its calls are those of the last frame's
  // layer `index`, so a kept picture may be blended as it is. Returns whether the calls must
  // be drawn into the layer now.
  virtual bool begin_layer(std::size_t /*index*/, bool /*unchanged*/) { return true; }
  // Ends the layer begun last and blends it onto the frame at `opacity` (0..1).
  virtual void end_layer(float /*opacity*/) {}
  // The frame used `count` layers: the pictures of any others may go.
  virtual void layers_done(std::size_t /*count*/) {}
};

}  // namespace engine
