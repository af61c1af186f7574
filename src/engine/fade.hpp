// A screen's fade in and out: its opacity from 0 to 1 or back over one duration, the same for
// every screen. Showing and hiding stay with the screen stack; this only animates.
#pragma once

#include "engine/node.hpp"
#include "engine/scheduler.hpp"
#include "engine/signal.hpp"

namespace engine {

class Fade {
 public:
  Fade(Scheduler& scheduler, Node& node, double seconds);

  // From transparent, at once, to opaque.
  void in();
  // From opaque to transparent.
  void out();
  [[nodiscard]] bool active() const { return tween_.is_active(); }
  // Either way, once it is over.
  [[nodiscard]] Sink<> finished() { return tween_.finished(); }

 private:
  Node* node_;
  double seconds_;
  Tween tween_;
};

}  // namespace engine
