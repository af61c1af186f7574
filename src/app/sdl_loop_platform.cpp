/*
 * Reads the steady clock in seconds; only differences between readings matter.
 */
#include "app/sdl_loop_platform.hpp"

#include <chrono>

namespace app {

double SdlLoopPlatform::now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace app
