// A picture's header is read, and checked against the game's limits, before it is decoded.
#include "platform/picture_header.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using platform::PictureFormat;
using platform::read_picture_header;

// Writes the low `bytes` bytes of v, lowest first, so le(300, 2) gives 2C 01. Keep `bytes` at 4 or
// less, since shifting a 32-bit value by 32 is undefined.
std::string le(std::uint32_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
  return out;
}
std::string be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}
// The RIFF size counts what follows it: "WEBP", the four-character chunk name, the chunk's size
// and its data. The data therefore starts at byte 20 of the result, which the cases that cut or
// alter bytes rely on.
std::string webp(const std::string& chunk, const std::string& data) {
  const std::string body = "WEBP" + chunk + le(static_cast<std::uint32_t>(data.size()), 4) + data;
  return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}
// The explicit lengths keep the zero bytes, at which a plain literal would end. Width lands in
// bytes 16 to 19 and height in 20 to 23, so a cut at 20 loses the height.
std::string png(std::uint32_t w, std::uint32_t h) {
  return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
         std::string("\x08\x06\0\0\0", 5);
}
std::string lossless(std::uint32_t w, std::uint32_t h) {
  // Both sides are stored less one in 14 bits each, width lowest: 512x512 packs as 511 | 511 <<
  // 14. A side above 16384 would spill out of its field.
  return webp("VP8L", "\x2f" + le((w - 1) | (h - 1) << 14, 4) + std::string(8, '\0'));
}
std::string lossy(std::uint32_t w, std::uint32_t h) {
  return webp("VP8 ", std::string("\x10\x02\x00\x9d\x01\x2a", 6) + le(w, 2) + le(h, 2) +
                          std::string(8, '\0'));
}
// Sides are stored less one in 24 bits, so 1 << 24 is the largest that fits. Flags of 0x12 add the
// animation bit to the default.
std::string extended(std::uint32_t w, std::uint32_t h, char flags = 0x10) {
  return webp("VP8X", std::string(1, flags) + std::string(3, '\0') + le(w - 1, 3) + le(h - 1, 3));
}

struct HeaderCase {
  const char* name;
  std::string bytes;
  std::int64_t width;  // 0 when refused
  std::int64_t height;
  const char* error;  // a part of the reason, when refused
};

class PictureHeaderCase : public testing::TestWithParam<HeaderCase> {};

TEST_P(PictureHeaderCase, SizeOrReason) {
  const auto& c = GetParam();
  const auto h = read_picture_header(c.bytes);
  if (c.width == 0) {
    EXPECT_FALSE(h.ok());
    EXPECT_NE(h.error.find(c.error), std::string::npos) << h.error;
  } else {
    EXPECT_TRUE(h.ok()) << h.error;
    EXPECT_EQ(h.width, c.width);
    EXPECT_EQ(h.height, c.height);
  }
}

// 2048x2048 and 4096x1024 are both exactly 4194304 pixels, the most allowed. 4097x16 is far below
// that total, so only its side can refuse it; 4096x2048 has allowed sides but twice the pixels.
INSTANTIATE_TEST_SUITE_P(
    Headers, PictureHeaderCase,
    testing::Values(
        HeaderCase{"png", png(512, 256), 512, 256, ""},
        HeaderCase{"lossy", lossy(640, 480), 640, 480, ""},
        HeaderCase{"lossless", lossless(512, 512), 512, 512, ""},
        HeaderCase{"extended", extended(300, 200), 300, 200, ""},
        HeaderCase{"largest_square", lossless(2048, 2048), 2048, 2048, ""},
        HeaderCase{"longest_side", png(4096, 1024), 4096, 1024, ""},
        HeaderCase{"huge_lossless", lossless(16383, 16383), 0, 0, "declares 16383x16383"},
        HeaderCase{"huge_png", png(30000, 30000), 0, 0, "declares 30000x30000"},
        HeaderCase{"huge_extended", extended(1 << 24, 1), 0, 0, "declares 16777216x1"},
        HeaderCase{"side_over_cap", png(4097, 16), 0, 0, "4096 a side"},
        HeaderCase{"pixels_over_budget", png(4096, 2048), 0, 0, "4194304 in all"},
        HeaderCase{"png_of_no_pixels", png(0, 10), 0, 0, "no pixels"},
        HeaderCase{"png_cut_short", png(512, 512).substr(0, 20), 0, 0, "cut short"},
        HeaderCase{"webp_cut_short", lossless(512, 512).substr(0, 22), 0, 0, "cut short"},
        HeaderCase{"animated", extended(64, 64, 0x12), 0, 0, "animated"},
        HeaderCase{"lossy_not_key_frame",
                   [] {
                     std::string b = lossy(64, 64);
                     // Byte 20 is the first of the chunk's data. Its lowest bit is clear in a key
                     // frame, and 0x01 sets it.
                     b[20] = '\x01';
                     return b;
                   }(),
                   0, 0, "key frame"},
        HeaderCase{"bmp", "BM" + std::string(52, '\0'), 0, 0, "neither a PNG nor a WebP"},
        HeaderCase{"text", "not a picture", 0, 0, "neither a PNG nor a WebP"},
        HeaderCase{"empty", "", 0, 0, "empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureHeader, ShippedPicturesAreReadAsTheirFormatAndSize) {
  for (const char* path : {"/assets/fotos/_1000_1.webp", "/assets/ui/moneda.png"}) {
    std::ifstream in(std::string(PICTOLEX_SOURCE_ROOT) + path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto h = read_picture_header(bytes);
    // A missing file gives empty bytes and stops here, before the first byte chooses the expected
    // format: 'R' begins RIFF, while a PNG begins with 0x89.
    ASSERT_TRUE(h.ok()) << path << ": " << h.error;
    EXPECT_EQ(h.format, bytes[0] == 'R' ? PictureFormat::webp : PictureFormat::png) << path;
    EXPECT_GT(h.width, 0) << path;
    EXPECT_LE(h.width, 512) << path;
  }
}

}  // namespace
