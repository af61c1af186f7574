// Reading one of the game's files whole: regular files only, opened without blocking, so a FIFO
// or a device put in a resource's place is refused at once, and never more than a given size.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

struct ResourceBytes {
  std::string bytes;
  std::string
      error;  // empty when the file was read; else what went wrong, e.g. "is not a regular file"
  [[nodiscard]] bool ok() const { return error.empty(); }
};

// The game's fonts are a few hundred kilobytes.
inline constexpr std::size_t kMaxFontFileSize = 16u << 20;

[[nodiscard]] ResourceBytes read_resource(const std::string& path, std::size_t max_size);

// True when something by that name opens for reading without blocking: the file may still turn
// out unusable when it is read, which then names it.
[[nodiscard]] bool opens(const std::string& path);

}  // namespace platform
