// Decoding one picture file into pixels, the same way for every program and platform: the file
// read as a regular file only, its header checked against the game's limits before decoding.
// Platform-internal: include only from src/platform/.
#pragma once

#include <string>

#include "platform/sdl_handles.hpp"

namespace platform {

struct LoadedPicture {
  SurfaceHandle surface;  // null when the file cannot be drawn
  std::string error;      // why not, e.g. "is not a regular file"
};

[[nodiscard]] LoadedPicture load_picture(const std::string& full_path);

}  // namespace platform
