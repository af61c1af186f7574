// The services every element may need, passed explicitly instead of living in globals.
#pragma once

#include "engine/canvas.hpp"
#include "engine/scheduler.hpp"
#include "engine/sound.hpp"

namespace engine {

struct Context {
  Scheduler& scheduler;
  SoundBank& sounds;
  ImageStore& images;
};

}  // namespace engine
