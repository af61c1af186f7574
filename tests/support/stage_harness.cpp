#include "support/stage_harness.hpp"

namespace test_support {

void StageHarness::run_for(double seconds) {
  // Count frames rather than summing time, so rounding never adds or drops one.
  const auto frames = static_cast<long>(seconds / kFrame + 0.5);
  for (long i = 0; i < frames; ++i) frame();
}

engine::Vec2 StageHarness::press(const engine::Node& node) {
  stage.layout();
  const engine::Vec2 p = node.global_rect().center();
  stage.pointer_down(p);
  return p;
}

void StageHarness::release(const engine::Node& node) {
  stage.pointer_up(node.global_rect().center());
}

void StageHarness::tap(const engine::Node& node) {
  press(node);
  release(node);
}

void StageHarness::tap_at(engine::Vec2 p) {
  stage.pointer_down(p);
  stage.pointer_up(p);
}

}  // namespace test_support
