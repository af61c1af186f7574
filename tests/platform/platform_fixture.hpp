// Shared set-up for the platform tests: SDL started headless, a temporary resource root, and
// small generated fixtures (WAV files of known length, solid PNG pictures, a font).
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/geometry.hpp"
#include "platform/assets.hpp"
#include "platform/runtime.hpp"

namespace platform_test {

namespace fs = std::filesystem;

// A fresh directory removed with everything in it at the end of the test.
class TempRoot {
 public:
  TempRoot() {
    std::random_device rd;
    for (;;) {
      path_ = fs::temp_directory_path() / ("pictolex-platform-" + std::to_string(rd()));
      if (fs::create_directory(path_)) break;
    }
  }
  TempRoot(const TempRoot&) = delete;
  TempRoot& operator=(const TempRoot&) = delete;
  ~TempRoot() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  [[nodiscard]] const fs::path& path() const { return path_; }
  // Creates the parent directories of a resource path and returns the file's full path.
  [[nodiscard]] fs::path file(const std::string& relative) const {
    const fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    return p;
  }

 private:
  fs::path path_;
};

inline void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A PCM WAV of `frames` frames of a quiet saw wave.
inline void write_wav(const fs::path& p, int rate, int channels, int bits, std::uint32_t frames) {
  const std::uint32_t bytes_per_frame = static_cast<std::uint32_t>(channels * bits / 8);
  const std::uint32_t data_bytes = frames * bytes_per_frame;
  std::string out;
  const auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  const auto u16 = [&](std::uint32_t v) {
    for (int i = 0; i < 2; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  out += "RIFF";
  u32(36 + data_bytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(static_cast<std::uint32_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * bytes_per_frame);
  u16(bytes_per_frame);
  u16(static_cast<std::uint32_t>(bits));
  out += "data";
  u32(data_bytes);
  for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(channels); ++i) {
    const std::uint32_t level = (i * 37) % 2000;
    if (bits == 8) {
      out += static_cast<char>(128 + level / 100);
    } else {
      u16(level);
    }
  }
  write_file(p, out);
}

// A solid picture, saved as PNG through SDL_image.
inline void write_png(const fs::path& p, int w, int h, engine::Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  ASSERT_EQ(IMG_SavePNG(s, p.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

// The shipped display face when present, else a system face: tests only need some font.
inline void install_font(const TempRoot& root, const std::string& name) {
  const fs::path shipped = fs::path(PICTOLEX_SOURCE_ROOT) / "assets/fonts/display.ttf";
  const fs::path fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  const fs::path source = fs::exists(shipped) ? shipped : fallback;
  ASSERT_TRUE(fs::exists(source)) << "no font for the text tests";
  fs::copy_file(source, root.file("assets/fonts/" + name + ".ttf"),
                fs::copy_options::overwrite_existing);
}

// SDL headless for the length of one test, with a temporary resource root.
class PlatformTest : public ::testing::Test {
 protected:
  platform::Runtime runtime_{platform::Runtime::Mode::headless};
  TempRoot root_;
  platform::Assets assets_{root_.path().string()};
};

}  // namespace platform_test
