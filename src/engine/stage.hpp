// The top of the element tree: runs frames, lays out, draws, and routes pointer input to the
// topmost element under the pointer, exactly as a touch would reach it.
#pragma once

#include <memory>
#include <optional>

#include "engine/canvas.hpp"
#include "engine/frame_record.hpp"
#include "engine/node.hpp"
#include "engine/scheduler.hpp"

namespace engine {

class Stage {
 public:
  static constexpr Vec2 kCanvasSize{720, 1280};

  explicit Stage(Scheduler& scheduler);

  [[nodiscard]] Node& root() { return root_; }
  [[nodiscard]] Scheduler& scheduler() { return *scheduler_; }

  static constexpr double kFrameRate = 60;

  // One frame: finish pending removals, run the scheduler, then lay the tree out again.
  void advance(double dt);
  // The earliest time on the scheduler's clock at which a frame has work: the scheduler's own
  // next due time, or now while a node waits for its removal (the next frame completes it and
  // changes what is drawn, so a loop must not sleep past it).
  [[nodiscard]] double next_due() const;
  // The frames of `seconds` of play at the frame rate, one by one, as a display would run
  // them (the scenario runner and the tests step time this way).
  void advance_for(double seconds);
  void layout();
  // Draws the whole tree, whatever the last frame showed (a screenshot, a test).
  void draw(Canvas& canvas);
  // Records what the tree would draw now (text measured on `measurer`) and tells whether it
  // differs from the last frame given to draw_frame, or invalidate() was called since, or a
  // node was removed since. With nothing changed the window need not draw or present at all.
  [[nodiscard]] bool frame_changed(Canvas& measurer);
  // Draws the frame frame_changed recorded; it becomes the one later frames compare with.
  void draw_frame(Canvas& canvas);
  // Where the frame frame_changed found changed differs from the last one drawn, in canvas
  // coordinates; nothing when the whole frame must be drawn (after invalidate(), or when the
  // tree drew a different sequence of calls).
  [[nodiscard]] const std::optional<Rect>& damage() const { return damage_; }
  // The next frame counts as changed (the window lost what it showed, or was resized).
  void invalidate() { invalidated_ = true; }

  void pointer_down(Vec2 p);
  void pointer_up(Vec2 p);

 private:
  Scheduler* scheduler_;
  Node root_{"Stage"};
  FrameRecord frame_;
  FrameRecord last_frame_;
  bool invalidated_ = true;
  bool removed_ = false;  // a node was removed since the last frame drawn
  std::optional<Rect> damage_;
  Node* held_ = nullptr;
  std::weak_ptr<void> held_alive_;
};

}  // namespace engine
