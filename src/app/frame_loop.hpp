// The one frame loop of every program that shows the game (the window and the page): time
// passes, input is handled, what changed is drawn, and the loop says how long it may sleep.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/session.hpp"
#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "platform/window.hpp"

namespace app {

// What the loop asks of the platform: the window and the page give the real pieces, a test
// scripted ones.
class LoopPlatform {
 public:
  virtual ~LoopPlatform() = default;
  // Seconds on a clock that never goes back.
  [[nodiscard]] virtual double now() = 0;
  // Whether there is no surface to draw on (the app is in the background).
  [[nodiscard]] virtual bool in_background() = 0;
  // The canvas frames are drawn on, for measuring text between frames.
  [[nodiscard]] virtual engine::Canvas& canvas() = 0;
  // Lets `draw` paint the canvas and shows the frame; only `damage` changed when given.
  virtual void present(const std::function<void(engine::Canvas&)>& draw,
                       const std::optional<engine::Rect>& damage) = 0;
  // Pictures decoded ahead of the frames that show them: whether any wait, and one more.
  [[nodiscard]] virtual bool prefetch_pending() = 0;
  virtual void prefetch_one() = 0;
  // Holds every sound that plays (the game stands still or is out of sight), and lets go.
  virtual void pause_sounds() = 0;
  virtual void resume_sounds() = 0;
  // Lets the audio device rest once nothing plays; the seconds until what plays now ends
  // (infinity when nothing plays), when the loop should ask again.
  [[nodiscard]] virtual double rest_sounds() = 0;
  // The back key offered to an advert on screen first; true when the advert took it.
  [[nodiscard]] virtual bool advert_back_key() = 0;
};

class FrameLoop {
 public:
  static constexpr double kFramePeriod = 1.0 / 60;
  // A longer gap between two frames while something moves is a stall (the process was held
  // up), not time the game should see at once.
  static constexpr double kMaxStep = 0.1;

  struct Options {
    // The window stands still while another window has the keyboard; a page plays on. The
    // sounds pause in both.
    bool stand_still_unfocused = true;
  };
  enum class Outcome {
    go_on,
    leave,  // the back key on the main menu: a phone's root screen leaves
    quit,   // the window was closed, the system asked the app to end, or a key said so
  };

  // The loop's clock starts now: the first frame measures from here.
  FrameLoop(Session& session, LoopPlatform& platform, Options options);

  // One frame: the time since the last one passes (the whole of a sleep the loop asked for,
  // so every wait sees it; a stall while animating as one short step), then `events` are
  // handled, so an animation they start plays from its first frame; then the frame is drawn
  // if it changed.
  Outcome frame(const std::vector<platform::WindowEvent>& events);
  // Seconds from now until the next frame has work: up to a frame period while something
  // moves (frames are paced from their start), the time of the next wait, timer or end of a
  // sound otherwise, infinity when nothing is due; input may end the sleep sooner.
  [[nodiscard]] double sleep_for();

  // The back key as the game takes it: an advert, then the screens; false on the main menu,
  // where the app should leave.
  [[nodiscard]] bool back_key();

 private:
  void pass_time(double start);
  Outcome handle(const platform::WindowEvent& e);
  void draw();

  Session* session_;
  LoopPlatform* platform_;
  Options options_;
  double frame_start_;
  bool slept_ = false;       // the gap before this frame was a sleep the loop asked for
  bool unfocused_ = false;   // standing still until the keyboard comes back
  bool background_ = false;  // out of sight: the game stands still until it is back
  double sounds_end_ = 0;    // when the sound playing ends, on the loop's clock
};

}  // namespace app
