/*
 * Draws shapes, pictures and text through the canvas of an offscreen screen and checks the result
 * pixel by pixel. Each draw goes through the fixture's helper, which renders over one known
 * background; single pixels are then compared within a tolerance, or the box around everything
 * drawn is measured. Pictures and fonts are generated or copied into the temporary resource root
 * that the canvas reads from. Loading a picture only yields an object that knows its path, and the
 * canvas decodes the file when it is first drawn, so the decode counter and stderr are checked
 * around draws rather than loads.
 */
#include "platform/sdl_canvas.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/image_textures.hpp"
#include "platform/offscreen.hpp"
#include "platform/sdl_image_store.hpp"
#include "platform_fixture.hpp"

namespace {

using engine::Color;
using engine::Rect;

// These two are 210 apart in red but only 10 apart in green and blue, which sets how faint a blend
// between() and ink() can still notice.
constexpr Color kBack{20, 30, 40, 255};
constexpr Color kRed{230, 40, 50, 255};

// Compares each channel on its own and ignores alpha. The tolerance is inclusive, so 0 asks for an
// exact match.
bool near(Color a, Color b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult is_color(Color got, Color want, int tolerance = 2) {
  // Returning an AssertionResult rather than a bool lets a failed EXPECT_TRUE print both colours.
  if (near(got, want, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
         << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}

// Strictly between two colours on every channel that differs: a blended edge pixel.
bool between(Color c, Color a, Color b) {
  // Both ends are excluded. Half red over the background, (125, 35, 45), passes; a 2% blend, about
  // (24, 30, 40), does not, because its green and blue still equal the background's.
  const auto inside = [](int v, int x, int y) {
    return x == y ? v == x : (v > std::min(x, y) && v < std::max(x, y));
  };
  return inside(c.r, a.r, b.r) && inside(c.g, a.g, b.g) && inside(c.b, a.b, b.b);
}

// The base class holds SDL, the resource root and the assets, so they are built before the screen
// and destroyed after it.
class CanvasTest : public platform_test::PlatformTest {
 protected:
  platform::Offscreen screen_{assets_};
  // Bound to the canvas inside screen_, so it must stay declared after it.
  platform::SdlCanvas& canvas_ = screen_.canvas();

  void draw(const std::function<void(engine::Canvas&)>& fn) { screen_.render(fn, kBack); }

  // Bounding box of the pixels that differ from the background, if any.
  std::optional<Rect> ink(Rect area) const {
    // The box starts inside out, and x1 stays -1 until some pixel counts as ink.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.h); ++y) {
      for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.w); ++x) {
        // The tolerance of 8 skips the faintest edge pixels: red over the background counts as ink
        // from about 4% coverage, when its red channel is 9 or more away.
        if (near(screen_.pixel(x, y), kBack, 8)) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    }
    if (x1 < 0) return std::nullopt;
    // The far corner is inclusive, hence the + 1: ink in columns 10 to 19 is 10 wide.
    return Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
  }
};

TEST_F(CanvasTest, RoundedRectFillsItsMiddleAndLeavesItsCornersOut) {
  draw([](engine::Canvas& c) { c.fill_rect({100, 100, 200, 120}, 30, kRed); });
  EXPECT_TRUE(is_color(screen_.pixel(200, 160), kRed));
  EXPECT_TRUE(is_color(screen_.pixel(101, 160), kRed));  // straight edge, just inside
  EXPECT_TRUE(is_color(screen_.pixel(200, 100), kRed));
  // The rectangle spans 100 to 300 by 100 to 220. This pixel's centre is about 42 from the corner
  // arc's centre at (130, 130), well beyond the radius of 30.
  EXPECT_TRUE(is_color(screen_.pixel(100, 100), kBack));  // the rounded-off corner
  EXPECT_TRUE(is_color(screen_.pixel(298, 218), kBack));
  EXPECT_TRUE(is_color(screen_.pixel(98, 160), kBack));  // outside
  EXPECT_TRUE(is_color(screen_.pixel(200, 221), kBack));
}

TEST_F(CanvasTest, CircleEdgesAreAntiAliased) {
  draw([](engine::Canvas& c) { c.fill_circle({360, 640}, 100, kRed); });
  EXPECT_TRUE(is_color(screen_.pixel(360, 640), kRed));
  // The edge meets the diagonal at 100 / sqrt(2), about 70.7 from the centre on each axis, so a
  // pixel 72 away is wholly outside.
  EXPECT_TRUE(is_color(screen_.pixel(360 - 72, 640 - 72), kBack));  // beyond the 45° edge
  // Along the diagonal the edge crosses pixels part-way: some of them must be blends.
  int blended = 0;
  for (int d = 60; d < 80; ++d) {
    blended += between(screen_.pixel(360 + d, 640 + d), kBack, kRed) ? 1 : 0;
  }
  // One is all that can be asked for: of the pixels sampled, an exact edge crosses only the one at
  // d = 70.
  EXPECT_GE(blended, 1);
}

TEST_F(CanvasTest, TranslucentFillBlendsWithWhatIsBelow) {
  draw([](engine::Canvas& c) { c.fill_rect({0, 0, 100, 100}, 0, Color{255, 255, 255, 128}); });
  // White at 128/255 over the background: red is 20 + 235 * 0.502 = 138, and green and blue come
  // to 143 and 148 the same way.
  EXPECT_TRUE(is_color(screen_.pixel(50, 50), Color{138, 143, 148, 255}, 3));
}

TEST_F(CanvasTest, GradientRunsFromTopColourToBottomColour) {
  const Color top{250, 200, 0, 255};
  const Color bottom{0, 60, 250, 255};
  draw([&](engine::Canvas& c) { c.fill_gradient({100, 100, 300, 400}, 20, top, bottom); });
  // The colour moves by at most 0.625 per row over the 400 rows, so rows next to either end are
  // within the tolerance of the end colours. Row 300 is halfway, the mean of the two.
  EXPECT_TRUE(is_color(screen_.pixel(250, 101), top, 3));
  EXPECT_TRUE(is_color(screen_.pixel(250, 498), bottom, 3));
  EXPECT_TRUE(is_color(screen_.pixel(250, 300), Color{125, 130, 125, 255}, 4));
}

TEST_F(CanvasTest, StrokeDrawsABandInsideTheEdgeAndLeavesTheMiddleAlone) {
  // A 6 wide band inside the edge covers 100 to 106 and 294 to 300. Pixels 102 and 297 fall in it,
  // 110 is just past it and 97 is outside the rectangle.
  draw([](engine::Canvas& c) { c.stroke_rect({100, 100, 200, 200}, 16, 6, kRed); });
  EXPECT_TRUE(is_color(screen_.pixel(200, 102), kRed));
  EXPECT_TRUE(is_color(screen_.pixel(297, 200), kRed));
  EXPECT_TRUE(is_color(screen_.pixel(200, 200), kBack));
  EXPECT_TRUE(is_color(screen_.pixel(200, 110), kBack));
  EXPECT_TRUE(is_color(screen_.pixel(200, 97), kBack));
}

TEST_F(CanvasTest, ShadowFadesOutwardOverItsBlur) {
  const Color black{0, 0, 0, 200};
  draw([&](engine::Canvas& c) { c.fill_shadow({200, 200, 300, 300}, 20, 40, black); });
  // Inside, the shadow is at full strength; its brightness climbs back to the background
  // across the blur around the edge at x = 500.
  const Color full{4, 6, 8, 255};  // 200/255 of black over kBack
  EXPECT_TRUE(is_color(screen_.pixel(350, 350), full, 2));
  int previous = -1;
  for (int x = 478; x <= 522; x += 4) {
    // Blue has the widest range here, from about 8 in full shadow to 40 in the background, so it
    // shows the fade best.
    const int level = screen_.pixel(x, 350).b;
    EXPECT_GE(level, previous) << "at x=" << x;
    previous = level;
  }
  EXPECT_LT(screen_.pixel(490, 350).b, 20);
  // At the edge itself the shadow should be about half strength, near 24. The bounds are loose, so
  // they fix where the fade lies and not its exact curve.
  EXPECT_GT(screen_.pixel(500, 350).b, 10);
  EXPECT_LT(screen_.pixel(500, 350).b, 35);
  EXPECT_TRUE(is_color(screen_.pixel(522, 350), kBack, 1));
}

TEST_F(CanvasTest, ImageAtHalfOpacityBlendsAndGetsRoundedCorners) {
  const Color green{0, 200, 100, 255};
  platform_test::write_png(root_.file("assets/ui/green.png"), 32, 32, green);
  platform::SdlImageStore store;
  const auto image = store.load("assets/ui/green.png");
  draw([&](engine::Canvas& c) {
    c.draw_image(*image, {100, 100, 200, 200}, 0, 1);
    c.draw_image(*image, {400, 100, 200, 200}, 40, 0.5f);
  });
  EXPECT_TRUE(is_color(screen_.pixel(200, 200), green));
  EXPECT_TRUE(is_color(screen_.pixel(100, 100), green));  // square corners reach the corner
  // Half of (0, 200, 100) and half of the background (20, 30, 40).
  EXPECT_TRUE(is_color(screen_.pixel(500, 200), Color{10, 115, 70, 255}, 3));
  EXPECT_TRUE(is_color(screen_.pixel(401, 101), kBack));  // rounded off
}

TEST_F(CanvasTest, ImagesDecodeOnlyWhenFirstDrawnAndOnlyOnce) {
  platform_test::write_png(root_.file("assets/fotos/a.png"), 8, 8, kRed);
  platform::SdlImageStore store;
  std::vector<std::shared_ptr<const engine::Image>> images;
  for (int i = 0; i < 50; ++i) images.push_back(store.load("assets/fotos/a.png"));
  // This file is never written. Loading it must still succeed and give its path, which shows that
  // load does not need the file.
  images.push_back(store.load("assets/fotos/never_drawn.webp"));
  EXPECT_EQ(images.back()->path(), "assets/fotos/never_drawn.webp");
  EXPECT_EQ(canvas_.images_decoded(), 0u);

  draw([&](engine::Canvas& c) { c.draw_image(*images[0], {0, 0, 10, 10}, 0, 1); });
  EXPECT_EQ(canvas_.images_decoded(), 1u);
  draw([&](engine::Canvas& c) {
    for (int i = 0; i < 50; ++i)
      c.draw_image(*images[static_cast<std::size_t>(i)], {0, 0, 10, 10}, 0, 1);
  });
  // Fifty images loaded from one path share a single decode, whichever of them is drawn.
  EXPECT_EQ(canvas_.images_decoded(), 1u);
}

// A picture is decoded at the size it is drawn at (never above the file's), again only when it
// is drawn larger, and let go once it has not been drawn for a while.
TEST_F(CanvasTest, PicturesAreKeptAtTheSizeTheyAreDrawnAtAndLetGoWhenNotDrawn) {
  platform_test::write_png(root_.file("assets/fotos/big.png"), 256, 256, kRed);
  platform::SdlImageStore store;
  const auto big = store.load("assets/fotos/big.png");
  // Draws the picture at one size, ends the frame so that its age is counted, and returns the
  // running total of decodes. The calls below depend on their order, because each starts with the
  // texture the last one left.
  const auto drawn_at = [&](float side) {
    draw([&](engine::Canvas& c) { c.draw_image(*big, {0, 0, side, side}, 0, 1); });
    canvas_.end_frame();
    return canvas_.images_decoded();
  };
  EXPECT_EQ(drawn_at(10), 1u);
  EXPECT_EQ(drawn_at(12), 1u) << "a little larger: the same texture";
  EXPECT_EQ(drawn_at(100), 2u) << "much larger: decoded again, larger";
  EXPECT_TRUE(is_color(screen_.pixel(50, 50), kRed));
  EXPECT_EQ(drawn_at(10), 2u) << "smaller again: the larger texture serves";
  // A side of 300 is more than the file's 256, so this decode takes the whole file and the draw at
  // 400 finds nothing larger to decode.
  EXPECT_EQ(drawn_at(300), 3u);
  EXPECT_EQ(drawn_at(400), 3u) << "the file has no more to give";
  // The <= makes this one frame more than kUnusedFrames, enough to pass the limit.
  for (std::uint64_t i = 0; i <= platform::ImageTextures::kUnusedFrames; ++i) canvas_.end_frame();
  EXPECT_EQ(drawn_at(10), 4u) << "not drawn for a while: let go, decoded again";
}

// A missing or broken picture is a plain card, not a hole; each is named once on stderr.
TEST_F(CanvasTest, MissingOrBrokenPicturesDrawAPlaceholderNamedOnce) {
  platform_test::write_file(root_.file("assets/fotos/broken.webp"), "RIFF not really a picture");
  // A PNG header declaring 30000 x 30000 pixels, and a FIFO that nobody writes to: neither may
  // cost the pixels' memory or hang the draw.
  platform_test::write_file(root_.file("assets/fotos/huge.png"),
                            std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x75\x30\0\0\x75\x30"
                                        "\x08\x06\0\0\0",
                                        29));
  ASSERT_EQ(::mkfifo(root_.file("assets/fotos/fifo.webp").c_str(), 0600), 0);
  platform::SdlImageStore store;
  const auto missing = store.load("assets/fotos/missing.webp");
  const auto broken = store.load("assets/fotos/broken.webp");
  const auto huge = store.load("assets/fotos/huge.png");
  const auto fifo = store.load("assets/fotos/fifo.webp");
  // Capture has to begin before the first draw, since that is when the files are opened and their
  // failures reported.
  testing::internal::CaptureStderr();
  draw([&](engine::Canvas& c) {
    c.draw_image(*missing, {0, 0, 100, 100}, 0, 1);
    c.draw_image(*broken, {200, 0, 100, 100}, 0, 1);
    c.draw_image(*missing, {0, 0, 100, 100}, 0, 1);
    c.draw_image(*huge, {0, 200, 100, 100}, 0, 1);
    c.draw_image(*fifo, {200, 200, 100, 100}, 0, 1);
  });
  // A second frame, so that a failure has to be remembered between frames as well as within one.
  draw([&](engine::Canvas& c) {
    c.draw_image(*missing, {0, 0, 100, 100}, 0, 1);
    c.draw_image(*huge, {0, 200, 100, 100}, 0, 1);
    c.draw_image(*fifo, {200, 200, 100, 100}, 0, 1);
  });
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(is_color(screen_.pixel(10, 10), kBack));
  // This pixel lies in the gap between the cards at 0 to 100 and 200 to 300, so placeholders must
  // keep to their own rectangles.
  EXPECT_TRUE(is_color(screen_.pixel(150, 50), kBack));
  EXPECT_FALSE(is_color(screen_.pixel(10, 210), kBack));
  EXPECT_FALSE(is_color(screen_.pixel(210, 210), kBack));
  // Eight draws of four files: a failed attempt counts as a decode, once for each file.
  EXPECT_EQ(canvas_.images_decoded(), 4u);  // a failure is remembered, not retried per draw
  EXPECT_NE(said.find("declares 30000x30000 pixels"), std::string::npos) << said;
  EXPECT_NE(said.find("is not a regular file"), std::string::npos) << said;
  for (const char* name : {"missing.webp", "broken.webp", "huge.png", "fifo.webp"}) {
    int lines = 0;
    std::istringstream in(said);
    for (std::string line; std::getline(in, line);) lines += line.find(name) != std::string::npos;
    EXPECT_EQ(lines, 1) << name << " in: " << said;
  }
}

TEST_F(CanvasTest, APictureThatArrivesLaterIsDrawnAfterARetry) {
  platform::SdlImageStore store;
  const auto late = store.load("assets/fotos/late.png");
  const auto draw_late = [&](engine::Canvas& c) { c.draw_image(*late, {0, 0, 100, 100}, 0, 1); };
  draw(draw_late);
  platform_test::write_png(root_.file("assets/fotos/late.png"), 8, 8, kRed);
  draw(draw_late);
  EXPECT_FALSE(is_color(screen_.pixel(50, 50), kRed));  // still the remembered failure
  // Forgets the failures, so the next draw tries the file again. That makes the second decode
  // counted below, the first being the failed attempt.
  canvas_.retry_missing_images();
  draw(draw_late);
  EXPECT_TRUE(is_color(screen_.pixel(50, 50), kRed));
  EXPECT_EQ(canvas_.images_decoded(), 2u);
}

class TextTest : public CanvasTest {
 protected:
  // The canvas already exists when this runs, so the font only has to be in place before text is
  // first measured or drawn. If no font can be found, the fatal failure here skips the test body.
  void SetUp() override { platform_test::install_font(root_, "display"); }
  const engine::TextStyle style_{"display", 60};
};

TEST_F(TextTest, TextOfAColourLeavesThatColourInsideItsBoxOnly) {
  const Color yellow{255, 200, 0, 255};
  const Rect box{100, 300, 520, 120};
  draw([&](engine::Canvas& c) {
    c.draw_text("HOLA MUNDO", style_, box, engine::Align::center, {1, 1}, yellow);
  });
  int exact = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 720; ++x) {
      const Color p = screen_.pixel(x, y);
      // With a tolerance of 0, even the faintest edge pixel outside the box fails the check below.
      if (near(p, kBack, 0)) continue;
      EXPECT_TRUE(box.contains({float(x), float(y)})) << x << "," << y;
      exact += near(p, yellow, 1) ? 1 : 0;
    }
  }
  EXPECT_GT(exact, 500);  // glyph interiors are the colour itself, not a tint of it
  // Capitals are centred in the box.
  const auto bounds = ink(box);
  ASSERT_TRUE(bounds);
  EXPECT_NEAR(bounds->center().x, box.center().x, 3);
  EXPECT_NEAR(bounds->center().y, box.center().y, 3);
}

TEST_F(TextTest, AlignmentPutsTheLineAgainstTheChosenSide) {
  const Rect box{100, 300, 520, 100};
  const auto ink_for = [&](engine::Align a) {
    draw([&](engine::Canvas& c) { c.draw_text("PALABRA", style_, box, a, {1, 1}, kRed); });
    // Searching 20 beyond the box on each side lets a line that spills out be measured rather than
    // cut off at the edge. The tolerance of 8 below leaves room for the blank space beside the
    // outer letters.
    return ink(box.inset(-20));
  };
  const auto left = ink_for(engine::Align::left);
  const auto right = ink_for(engine::Align::right);
  ASSERT_TRUE(left && right);
  EXPECT_NEAR(left->x, box.x, 8);
  EXPECT_NEAR(right->x + right->w, box.x + box.w, 8);
}

TEST_F(TextTest, ScaleShrinksTheLineAboutTheBoxCentre) {
  const Rect box{60, 500, 600, 200};
  const auto ink_at = [&](float s) {
    draw([&](engine::Canvas& c) {
      c.draw_text("NIVEL", style_, box, engine::Align::center, {s, s}, kRed);
    });
    return ink(box);
  };
  const auto full = ink_at(1);
  const auto small = ink_at(0.3f);
  ASSERT_TRUE(full && small);
  EXPECT_NEAR(small->w / full->w, 0.3, 0.05);
  // The height gets more room than the width, because a pixel of rounding weighs more in the
  // shorter measure.
  EXPECT_NEAR(small->h / full->h, 0.3, 0.08);
  EXPECT_NEAR(small->center().x, full->center().x, 2);
  EXPECT_NEAR(small->center().y, full->center().y, 2);
}

TEST_F(TextTest, MeasureGrowsWithTheTextAndIgnoresTheOutputScale) {
  const engine::Vec2 one = canvas_.measure_text("W", style_);
  const engine::Vec2 three = canvas_.measure_text("WWW", style_);
  EXPECT_GT(one.x, 0);
  EXPECT_NEAR(three.x, 3 * one.x, 3);
  EXPECT_GE(one.y, style_.size);
  EXPECT_EQ(canvas_.measure_text("", style_).x, 0);
  canvas_.set_letterbox({2.0f, {10, 10}});
  // Exactly equal, because sizes are given in canvas units: neither the letterbox scale of 2 nor
  // its offset may change them.
  EXPECT_EQ(canvas_.measure_text("WWW", style_), three);
}

TEST_F(CanvasTest, MissingFontMeasuresNothingAndDrawsNothing) {
  const engine::TextStyle style{"no_such_font", 40};
  // This test uses the fixture that installs no font. The width is 0 but the height is still the
  // style's size, 40.
  EXPECT_EQ(canvas_.measure_text("HOLA", style), (engine::Vec2{0, 40}));
  draw([&](engine::Canvas& c) {
    c.draw_text("HOLA", style, {0, 0, 720, 200}, engine::Align::center, {1, 1}, kRed);
  });
  EXPECT_FALSE(ink({0, 0, 720, 200}));
}

TEST_F(CanvasTest, LetterboxMovesAndScalesEverything) {
  platform::Offscreen plain(assets_, {400, 400}, 1);
  // Canvas points are halved and then moved by (100, 50), so the 200 wide square covers 100 to 200
  // across and 50 to 150 down. The pixels checked lie just inside and just outside those edges.
  plain.canvas().set_letterbox({0.5f, {100, 50}});
  plain.render([](engine::Canvas& c) { c.fill_rect({0, 0, 200, 200}, 0, kRed); }, kBack);
  // Without oversampling SDL's rasteriser may blend the boundary pixels themselves.
  EXPECT_TRUE(is_color(plain.pixel(101, 51), kRed));
  EXPECT_TRUE(is_color(plain.pixel(198, 148), kRed));
  EXPECT_TRUE(is_color(plain.pixel(98, 100), kBack));
  EXPECT_TRUE(is_color(plain.pixel(201, 100), kBack));
  EXPECT_TRUE(is_color(plain.pixel(150, 48), kBack));
  EXPECT_TRUE(is_color(plain.pixel(150, 151), kBack));
}

TEST_F(CanvasTest, SavesTheFrameAsAPngOfCanvasSize) {
  draw([](engine::Canvas& c) { c.fill_rect({10, 10, 50, 50}, 8, kRed); });
  const auto file = root_.path() / "shot.png";
  ASSERT_TRUE(screen_.save_png(file));
  const auto size =
      platform::decode_image_size(platform::Assets(root_.path().string()), "shot.png");
  // The file must have the canvas's own size, whatever finer scale the screen renders at. Its name
  // is relative because the Assets object is rooted in the same directory.
  EXPECT_EQ(size, (platform::ImageSize{720, 1280}));
}

}  // namespace
