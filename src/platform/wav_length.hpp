// The length of a WAV file in seconds, counted from its header without any audio device, and
// the check that the header tells the truth about the file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/assets.hpp"

namespace platform {

// The game's sounds are a second or two; a file past this is no sound of the game's.
inline constexpr std::size_t kMaxSoundFileSize = 8u << 20;

struct WavHeader {
  double seconds = 0;
  std::string error;  // empty for a PCM WAV whose samples are all there
  [[nodiscard]] bool ok() const { return error.empty(); }
};

// Refuses a file that is not PCM WAV, whose chunks run past its end (a file cut short), or that
// holds no samples.
[[nodiscard]] WavHeader read_wav_header(std::string_view bytes);

// 0 when the file cannot be read or is not such a WAV file.
[[nodiscard]] double wav_length(const Assets& assets, const std::string& path);

}  // namespace platform
