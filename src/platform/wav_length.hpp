// The length of a WAV file in seconds, counted from its samples without any audio device.
#pragma once

#include <string>

#include "platform/assets.hpp"

namespace platform {

// 0 when the file cannot be read or is not a WAV file.
[[nodiscard]] double wav_length(const Assets& assets, const std::string& path);

}  // namespace platform
