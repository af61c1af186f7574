/*
 * Finds a picture's format and size from fixed byte positions, without decoding.
 * read_picture_header tells the format by its signature and passes the bytes to png or webp, which
 * check the length before reading a field. Sizes found there go through sized, which applies the
 * limits, while other failures go through refused; either way the caller learns of trouble from
 * the error text.
 */
#include "platform/picture_header.hpp"

#include "platform/little_endian.hpp"

namespace platform {

namespace {

// The caller checks that four bytes are there. Going through unsigned char keeps a byte of 0x80 or
// more from being sign-extended over the others.
std::uint32_t be32(std::string_view b, std::size_t at) {
  const auto u = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
  };
  return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

PictureHeader refused(std::string why) {
  PictureHeader h;
  h.error = std::move(why);
  return h;
}

PictureHeader sized(PictureFormat format, std::int64_t width, std::int64_t height) {
  PictureHeader h;
  h.format = format;
  h.width = width;
  h.height = height;
  // The sides are tested before the product, because two 32-bit sizes from a PNG could overflow
  // even 64 bits when multiplied. 4096x1024 meets the pixel budget exactly and passes; 4096x1025
  // is refused.
  if (width <= 0 || height <= 0) {
    h.error = "declares a size of no pixels";
  } else if (width > kMaxPictureSide || height > kMaxPictureSide ||
             width * height > kMaxPicturePixels) {
    h.error = "declares " + std::to_string(width) + "x" + std::to_string(height) +
              " pixels, more than the game draws (" + std::to_string(kMaxPictureSide) +
              " a side, " + std::to_string(kMaxPicturePixels) + " in all)";
  }
  return h;
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

PictureHeader png(std::string_view b) {
  // The signature, then the IHDR chunk: its length (13), its type, width and height.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR" || be32(b, 8) != 13) {
    return refused("is a PNG cut short before its header");
  }
  return sized(PictureFormat::png, be32(b, 16), be32(b, 20));
}

PictureHeader webp(std::string_view b) {
  // "RIFF", the file's length, "WEBP", then the first chunk's type and length at 12 and 16.
  const std::string_view chunk = b.size() >= 16 ? b.substr(12, 4) : std::string_view();
  if (chunk == "VP8 " && b.size() >= 30) {
    // A lossy key frame: three bytes of frame tag, a start code, then 14-bit sizes.
    if ((static_cast<unsigned char>(b[20]) & 1) != 0 || b.substr(23, 3) != "\x9d\x01\x2a") {
      return refused("is a WebP whose picture does not begin with a key frame");
    }
    // The mask drops the top two bits of each field, which hold a scaling hint and not part of the
    // size.
    return sized(PictureFormat::webp, little_endian(b, 26, 2) & 0x3FFF,
                 little_endian(b, 28, 2) & 0x3FFF);
  }
  if (chunk == "VP8L" && b.size() >= 25) {
    if (b[20] != '\x2f') return refused("is a lossless WebP without its signature");
    const std::uint32_t bits = little_endian(b, 21, 4);
    // Width and height are packed as 14 bits each, stored less one: a width of 512 is written as
    // 511. Zero therefore cannot occur here.
    return sized(PictureFormat::webp, (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
  }
  if (chunk == "VP8X" && b.size() >= 30) {
    constexpr unsigned kAnimation = 0x02;
    if ((static_cast<unsigned char>(b[20]) & kAnimation) != 0) {
      return refused("is an animated WebP");
    }
    // The extended header stores the canvas size, also less one, in three bytes a side.
    return sized(PictureFormat::webp, std::int64_t{little_endian(b, 24, 3)} + 1,
                 std::int64_t{little_endian(b, 27, 3)} + 1);
  }
  // A known kind gets here only when too short for its fields, and a chunk of under four
  // characters means the file ended before its type.
  if (chunk == "VP8 " || chunk == "VP8L" || chunk == "VP8X" || chunk.size() < 4) {
    return refused("is a WebP cut short before its header");
  }
  return refused("is a WebP of an unknown kind");
}

}  // namespace

PictureHeader read_picture_header(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return png(bytes);
  // RIFF alone is not enough, as WAV files begin with it too.
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP") {
    return webp(bytes);
  }
  if (bytes.empty()) return refused("is empty");
  return refused("is neither a PNG nor a WebP picture");
}

}  // namespace platform
