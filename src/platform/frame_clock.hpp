// Real time for the window's frame loop, and the time-based seed for the game's generator.
#pragma once

#include <cstdint>

namespace platform {

class FrameClock {
 public:
  static constexpr double kMaxStep = 0.1;

  // Starts measuring now.
  explicit FrameClock(double max_step = kMaxStep);

  // Seconds since the previous tick (or the start), at most max_step, so a stall or a long
  // pause never arrives as one giant step.
  double tick();
  // Seconds since the previous tick, whole: after the loop slept on purpose because nothing
  // was due, the time passed is no stall and every wait must see all of it.
  double tick_after_sleep();
  // Forgets the time since the last tick: the next tick measures from now (after a pause).
  void restart();

 private:
  double max_step_;
  std::uint64_t last_;
};

// A seed that differs from run to run: the high-resolution counter mixed with the
// milliseconds since start.
[[nodiscard]] std::uint64_t time_seed();

}  // namespace platform
