// Every interface picture the game ships decodes through SDL_image (the puzzle photos are
// checked against the catalog in tests/app/shipped_content_test.cpp).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/assets.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl_image_store.hpp"

namespace {

TEST(ShippedPictures, InterfacePicturesDecode) {
  const platform::Runtime runtime(platform::Runtime::Mode::headless);
  const platform::Assets assets(PICTOLEX_SOURCE_ROOT);
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(PICTOLEX_SOURCE_ROOT) / "assets/ui")) {
    if (entry.path().extension() != ".png") continue;
    const std::string path = "assets/ui/" + entry.path().filename().string();
    EXPECT_TRUE(platform::decode_image_size(assets, path)) << path << " does not decode";
    ++checked;
  }
  EXPECT_GE(checked, 5) << "the interface pictures are missing";
}

}  // namespace
