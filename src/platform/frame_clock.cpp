/*
 * Measures frame time as the difference of two performance-counter readings divided by the
 * counter's frequency. Both ticks move the same starting point, so a second call in one frame
 * would see almost no time.
 */
#include "platform/frame_clock.hpp"

#include <SDL.h>

#include <algorithm>

namespace platform {

namespace {
// SplitMix64's finaliser: spreads every input bit over the whole word.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
}  // namespace

FrameClock::FrameClock(double max_step) : max_step_(max_step), last_(SDL_GetPerformanceCounter()) {}

double FrameClock::tick() {
  // The excess is dropped, not carried over: with a limit of 0.1, a stall of 2 seconds yields 0.1.
  return std::clamp(tick_after_sleep(), 0.0, max_step_);
}

double FrameClock::tick_after_sleep() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double elapsed =
      static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = now;
  return std::max(elapsed, 0.0);
}

void FrameClock::restart() {
  last_ = SDL_GetPerformanceCounter();
}

std::uint64_t time_seed() {
  return mix(SDL_GetPerformanceCounter() ^ mix(SDL_GetTicks64() + 0x9e3779b97f4a7c15ULL));
}

}  // namespace platform
