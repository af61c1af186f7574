// The game's window: shows the portrait canvas scaled to fit with letterbox bars, and turns
// mouse, touch and system events into canvas-space input for the app's frame loop.
// Include only from src/app/ and src/platform/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "game/tecla.hpp"
#include "platform/assets.hpp"
#include "platform/letterbox.hpp"
#include "platform/settings_file.hpp"

union SDL_Event;

namespace platform {

struct WindowEvent {
  enum class Kind {
    pointer_down,  // position in canvas coordinates
    pointer_up,    // position in canvas coordinates
    back,          // Android's back key (or Escape on a desktop): the app routes it
    quit,          // the window was closed or the system asked the app to end
    paused,        // the app went to the background: stop the frame clock
    resumed,       // back in the foreground: restart the frame clock
    redraw,        // what the window shows was lost or resized: draw the next frame whole
    key,           // a key the game reads (letters, Backspace, Enter, Space), in `tecla`
    focus_lost,    // another window has the keyboard: the game waits, its sounds pause
    focus_gained,  // the keyboard is back: the game goes on from where it waited
  };
  Kind kind;
  engine::Vec2 position{};
  pictolex::Tecla tecla{pictolex::Tecla::Tipo::letra};
};

class Window {
 public:
  // The colour of the bars beside the canvas: the game's background.
  static constexpr engine::Color kBackdrop{0x2B, 0x2D, 0x5C, 255};

  // The smallest window, in window units: the canvas at a quarter of its size.
  static constexpr int kMinWidth = 180;
  static constexpr int kMinHeight = 320;

  // Opens "Pictolex" where `placement` says, when that still lies on a display, or else at
  // about 85% of the display's height, centred; needs a windowed Runtime. Throws
  // std::runtime_error when no window or renderer can be made.
  explicit Window(const Assets& assets, const std::optional<WindowPlacement>& placement = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Every event waiting since the last call, in order.
  [[nodiscard]] std::vector<WindowEvent> poll();
  // Sleeps until an event arrives or `timeout_ms` pass (forever when negative), then returns
  // every event waiting, as poll() does.
  [[nodiscard]] std::vector<WindowEvent> wait(int timeout_ms);
  // Lets `draw` paint the canvas and shows the frame. The canvas is kept in a texture between
  // frames: with `damage` (canvas coordinates) only that area is cleared and painted again,
  // everything else stays as the last frame left it; without, the whole canvas is. Skipped
  // while the app is in the background, where there may be no surface to draw on.
  void present(const std::function<void(engine::Canvas&)>& draw,
               const std::optional<engine::Rect>& damage = std::nullopt);
  [[nodiscard]] bool in_background() const;
  // The canvas frames are drawn on, for measuring text between frames.
  [[nodiscard]] engine::Canvas& canvas();
  // Decodes and uploads a picture ahead of the frame that shows it.
  void preload(const std::string& path);
  // Pictures that were missing are tried again at their next draw (they may have arrived).
  void retry_missing_pictures();
  // The window's size in window coordinates (those of mouse events), and SDL's id for it.
  [[nodiscard]] engine::Vec2 size() const;
  [[nodiscard]] std::uint32_t id() const;
  // F11: the whole screen, or back to the window as it was.
  void toggle_fullscreen();
  // Where the window is now; while full screen, the window it returns to, marked full screen.
  [[nodiscard]] WindowPlacement placement() const;

 private:
  void translate(const SDL_Event& e, std::vector<WindowEvent>& out);
  void present_directly(const std::function<void(engine::Canvas&)>& draw, const Letterbox& box);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
