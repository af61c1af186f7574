#include "platform/virtual_clock.hpp"

#include <cmath>

namespace platform {

void advance_frames(engine::Stage& stage, double seconds, double hz) {
  if (!(seconds > 0) || !(hz > 0)) return;
  const double start = stage.scheduler().now();
  const double end = start + seconds;
  // Rounding noise (0.5 s at 60 Hz is 30 frames, not 30 and a sliver) makes no extra frame.
  constexpr double kSliver = 1e-9;
  const auto whole = static_cast<long long>(std::floor(seconds * hz + kSliver));
  for (long long k = 1; k <= whole; ++k) {
    stage.advance(start + static_cast<double>(k) / hz - stage.scheduler().now());
  }
  const double rest = end - stage.scheduler().now();
  if (rest > kSliver) stage.advance(rest);
}

}  // namespace platform
