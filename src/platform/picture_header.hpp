// What a picture file says of itself in its first bytes, read before any decoder sees it, so a
// file declaring a size no screen needs is refused before it costs its pixels' memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

enum class PictureFormat { png, webp };

struct PictureHeader {
  PictureFormat format = PictureFormat::png;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::string error;  // empty when the header is one the game can draw
  [[nodiscard]] bool ok() const { return error.empty(); }
};

// Far above any picture the game ships (its largest are 512 pixels a side) and within what a
// phone's renderer takes as one texture; the budget keeps a decoded picture to 16 MiB.
inline constexpr std::int64_t kMaxPictureSide = 4096;
inline constexpr std::int64_t kMaxPicturePixels = 2048 * 2048;
// The file itself: the shipped pictures are a few tens of kilobytes.
inline constexpr std::size_t kMaxPictureFileSize = 8u << 20;

// The format and size of a PNG or WebP file, refused (with the reason in `error`) when it is
// neither, is cut short before its size, is animated, or is larger than the limits above.
[[nodiscard]] PictureHeader read_picture_header(std::string_view bytes);

}  // namespace platform
