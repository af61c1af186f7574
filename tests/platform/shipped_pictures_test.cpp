// Every picture the game ships must decode through SDL_image, the puzzle photos at 512x512.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/runtime.hpp"
#include "platform/sdl_image_store.hpp"

namespace {

namespace fs = std::filesystem;

class ShippedPictures : public ::testing::Test {
 protected:
  void check_dir(const std::string& dir, const std::string& extension,
                 const std::optional<platform::ImageSize>& required) {
    const fs::path full = fs::path(PICTOLEX_SOURCE_ROOT) / dir;
    if (!fs::exists(full)) GTEST_SKIP() << dir << " is not shipped yet";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(full)) {
      if (entry.path().extension() != extension) continue;
      const std::string path = dir + "/" + entry.path().filename().string();
      const auto size = platform::decode_image_size(assets_, path);
      ASSERT_TRUE(size) << path << " does not decode";
      if (required) {
        EXPECT_EQ(*size, *required) << path;
      }
      ++checked;
    }
    EXPECT_GT(checked, 0) << "no " << extension << " files in " << dir;
  }

  platform::Runtime runtime_{platform::Runtime::Mode::headless};
  platform::Assets assets_{PICTOLEX_SOURCE_ROOT};
};

TEST_F(ShippedPictures, PuzzlePhotosAreWebPAt512By512) {
  check_dir("assets/fotos", ".webp", platform::ImageSize{512, 512});
}

TEST_F(ShippedPictures, InterfacePicturesDecode) {
  check_dir("assets/ui", ".png", std::nullopt);
}

}  // namespace
