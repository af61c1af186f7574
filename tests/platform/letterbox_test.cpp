#include "platform/letterbox.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "engine/stage.hpp"

namespace {

using engine::Vec2;
constexpr Vec2 kCanvas = engine::Stage::kCanvasSize;

struct MappingCase {
  const char* name;
  Vec2 window;  // window size in SDL's window coordinates
  Vec2 output;  // drawable size in pixels
  Vec2 point;   // pointer position in window coordinates
  Vec2 expected;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowToCanvas : public ::testing::TestWithParam<MappingCase> {};

TEST_P(WindowToCanvas, MapsThroughScaleAndBars) {
  const MappingCase& c = GetParam();
  const Vec2 got = platform::window_to_canvas(c.point, c.window, c.output, kCanvas);
  EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.name;
  EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowToCanvas,
    ::testing::Values(
        MappingCase{"same size", {720, 1280}, {720, 1280}, {100, 200}, {100, 200}},
        MappingCase{"half size", {360, 640}, {360, 640}, {180, 320}, {360, 640}},
        MappingCase{"double size corner", {1440, 2560}, {1440, 2560}, {1440, 2560}, {720, 1280}},
        // Wider than 9:16: bars left and right; scale 1280/1280 = 1, 140 px bars.
        MappingCase{"pillarbox left edge", {1000, 1280}, {1000, 1280}, {140, 0}, {0, 0}},
        MappingCase{"pillarbox inside", {1000, 1280}, {1000, 1280}, {500, 640}, {360, 640}},
        MappingCase{"pillarbox in the bar", {1000, 1280}, {1000, 1280}, {40, 640}, {-100, 640}},
        // Taller than 9:16: bars above and below; scale 1, 160 px bars.
        MappingCase{"letterbox top edge", {720, 1600}, {720, 1600}, {0, 160}, {0, 0}},
        MappingCase{"letterbox below canvas", {720, 1600}, {720, 1600}, {360, 1500}, {360, 1340}},
        // Landscape desktop window: scale 0.5, canvas 360 wide centred in 1280.
        MappingCase{"landscape", {1280, 640}, {1280, 640}, {640, 320}, {360, 640}},
        MappingCase{"landscape right edge", {1280, 640}, {1280, 640}, {820, 0}, {720, 0}},
        // High-density screen: the drawable has twice the window's pixels.
        MappingCase{"high density", {540, 960}, {1080, 1920}, {270, 480}, {360, 640}},
        MappingCase{"high density with bars", {600, 960}, {1200, 1920}, {30, 0}, {0, 0}},
        // A finger at normalised (0.25, 0.75) of a 540x960 window.
        MappingCase{"finger", {540, 960}, {540, 960}, {0.25f * 540, 0.75f * 960}, {180, 960}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST(FitCanvas, CanvasCornersLandOnTheFittedViewport) {
  const platform::Letterbox box = platform::fit_canvas({1000, 1000}, kCanvas);
  EXPECT_FLOAT_EQ(box.scale, 1000.0f / 1280.0f);
  const Vec2 top_left = box.to_output({0, 0});
  const Vec2 bottom_right = box.to_output(kCanvas);
  EXPECT_NEAR(top_left.y, 0, 1e-3);
  EXPECT_NEAR(bottom_right.y, 1000, 1e-3);
  // Centred horizontally: equal bars.
  EXPECT_NEAR(top_left.x, 1000 - bottom_right.x, 1e-3);
  const Vec2 back = box.to_canvas(box.to_output({123, 456}));
  EXPECT_NEAR(back.x, 123, 1e-3);
  EXPECT_NEAR(back.y, 456, 1e-3);
}

TEST(FitCanvas, EmptyWindowGivesIdentityRatherThanInfinities) {
  const platform::Letterbox box = platform::fit_canvas({0, 0}, kCanvas);
  EXPECT_EQ(box.scale, 1);
  EXPECT_EQ(box.to_canvas({5, 6}), (Vec2{5, 6}));
}

}  // namespace
