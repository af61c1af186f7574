/*
 * Checks how hex colours are parsed and what labels, image buttons and buttons draw. The widget
 * tests build nodes under a StageHarness's root, draw the stage onto a RecordingCanvas and inspect
 * the calls it recorded.
 */
#include "engine/widgets.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/fake_image_store.hpp"
#include "support/recording_canvas.hpp"
#include "support/stage_harness.hpp"

namespace {

using engine::Color;
using test_support::DrawCall;
using test_support::RecordingCanvas;
using test_support::StageHarness;

struct HexCase {
  const char* text;
  Color expected;
};

class ColorHex : public testing::TestWithParam<HexCase> {};

TEST_P(ColorHex, Parses) {
  EXPECT_EQ(Color::hex(GetParam().text), GetParam().expected) << GetParam().text;
}

// Two digits make a channel, so ff8000 is 255, 128, 0. Alpha is 255 unless a fourth pair gives it,
// as 40 gives 64, and a leading # is optional. Text of a wrong length or with a bad digit gives
// opaque black.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorHex,
    testing::Values(HexCase{"ff8000", {255, 128, 0, 255}}, HexCase{"#2B2D42", {43, 45, 66, 255}},
                    HexCase{"10203040", {16, 32, 48, 64}}, HexCase{"", {0, 0, 0, 255}},
                    HexCase{"fff", {0, 0, 0, 255}}, HexCase{"gg0000", {0, 0, 0, 255}},
                    HexCase{"#12345", {0, 0, 0, 255}}));

TEST(Label, DrawsItsTextInItsColourAndScaleWithTheTreesOpacity) {
  StageHarness h;
  auto& panel = h.root().emplace_child<engine::Panel>("panel", engine::PanelStyle{});
  panel.set_rect({0, 0, 720, 200});
  panel.set_opacity(0.5f);
  auto& label = panel.emplace_child<engine::Label>("Nivel", "12");
  label.set_rect({10, 20, 100, 50});
  label.set_color(Color::hex("336699"));
  label.set_scale({1.5f, 2});
  RecordingCanvas canvas;
  h.stage.draw(canvas);
  const auto texts = canvas.texts("12");
  ASSERT_EQ(texts.size(), 1u);
  // The opacity is set on the parent panel, yet it reaches the label's alpha: 255 * 0.5 = 127.5,
  // rounded to 128. The other channels stay as set.
  EXPECT_EQ(texts[0].color, (Color{0x33, 0x66, 0x99, 128}));
  EXPECT_EQ(texts[0].scale, (engine::Vec2{1.5f, 2}));
  EXPECT_EQ(texts[0].rect, (engine::Rect{10, 20, 100, 50}));
}

TEST(ImageButton, DrawsItsPictureAtTheTreesOpacity) {
  StageHarness h;
  auto& photo = h.root().emplace_child<engine::ImageButton>("Foto", 12);
  photo.set_rect({0, 0, 300, 300});
  photo.set_image(h.images.load("assets/fotos/_1_1.webp"));
  photo.set_opacity(0.25f);
  RecordingCanvas canvas;
  h.stage.draw(canvas);
  const auto images = canvas.images("assets/fotos/_1_1.webp");
  ASSERT_EQ(images.size(), 1u);
  EXPECT_FLOAT_EQ(images[0].opacity, 0.25f);
  EXPECT_EQ(h.images.loads(), std::vector<std::string>{"assets/fotos/_1_1.webp"});
}

TEST(Button, DrawsItsDisabledFaceWhenDisabled) {
  StageHarness h;
  engine::ButtonStyle style;
  style.face = Color::hex("00ff00");
  style.face_disabled = Color::hex("808080");
  auto& b = h.root().emplace_child<engine::Button>("b", "Si", style);
  b.set_rect({0, 0, 100, 50});
  RecordingCanvas canvas;
  h.stage.draw(canvas);
  ASSERT_FALSE(canvas.calls().empty());
  // The face must be the first thing drawn, since the test looks at call 0.
  EXPECT_EQ(canvas.calls()[0].color, style.face);
  b.set_enabled(false);
  // Without clearing, call 0 would still be the enabled face from the first draw.
  canvas.clear();
  h.stage.draw(canvas);
  EXPECT_EQ(canvas.calls()[0].color, style.face_disabled);
}

}  // namespace
