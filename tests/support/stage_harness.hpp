// A stage on a virtual clock with fake sounds and images, driven like a player would drive it:
// frames at 60 Hz and taps sent through the stage's real input path.
#pragma once

#include "engine/context.hpp"
#include "engine/node.hpp"
#include "engine/scheduler.hpp"
#include "engine/stage.hpp"
#include "support/fake_image_store.hpp"
#include "support/fake_sound_bank.hpp"

namespace test_support {

class StageHarness {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  StageHarness() = default;
  StageHarness(const StageHarness&) = delete;
  StageHarness& operator=(const StageHarness&) = delete;

  [[nodiscard]] engine::Node& root() { return stage.root(); }

  // One frame of `dt` seconds (sweep removals, run the scheduler, lay out).
  void frame(double dt = kFrame) { stage.advance(dt); }
  // Frames at 60 Hz until `seconds` more have passed on the virtual clock.
  void run_for(double seconds);

  // Press and release at the centre of the node's rectangle as laid out now; whatever lies
  // on top of it there gets the press, as with a real finger.
  void tap(const engine::Node& node);
  // Returns where it pressed, for a release after the node may be gone.
  engine::Vec2 press(const engine::Node& node);
  void release(const engine::Node& node);
  void release_at(engine::Vec2 p) { stage.pointer_up(p); }
  void tap_at(engine::Vec2 p);

  engine::Scheduler scheduler;
  FakeSoundBank sounds;
  FakeImageStore images;
  engine::Context context{scheduler, sounds, images};
  engine::Stage stage{scheduler};
};

}  // namespace test_support
