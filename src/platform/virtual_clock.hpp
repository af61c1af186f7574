// The headless runs' clock: the stage advanced by fixed frames instead of real time.
#pragma once

#include "engine/stage.hpp"

namespace platform {

// Advances `stage` by `seconds` in frames of 1/hz, the remainder as one last shorter frame.
// Frame ends are counted from the start time (not summed step by step), so after N waits the
// clock stands where N exact steps would put it, without drift.
void advance_frames(engine::Stage& stage, double seconds, double hz = 60);

}  // namespace platform
