// The splash: the game's emblem and name over everything at start, gone for good when its
// timer fires.
#pragma once

#include "engine/context.hpp"
#include "engine/scheduler.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class Logo : public engine::Panel {
 public:
  Logo(engine::Context& context, double periodo);

  [[nodiscard]] engine::Timer& timer() { return timer_; }

 private:
  engine::Timer timer_;
  engine::ScopedConnection al_terminar_;
};

}  // namespace pictolex
