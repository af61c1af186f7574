// Reading the little-endian numbers of file headers (RIFF: WebP and WAV).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

// The `bytes` bytes (1 to 4) at `at` as an unsigned number; the caller checks they are there.
inline std::uint32_t little_endian(std::string_view b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  }
  return v;
}

}  // namespace platform
