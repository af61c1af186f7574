// A screen fading over another is drawn as layers: on a canvas that keeps them, a frame of the
// fade blends what was kept instead of drawing the screens' calls again; on one that does
// not, the same frames come with the fading screen's opacity folded into its calls.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/stage.hpp"
#include "engine/widgets.hpp"
#include "support/recording_canvas.hpp"
#include "support/stage_harness.hpp"

namespace {

using test_support::RecordingCanvas;
using test_support::StageHarness;

// Keeps layers as a window does: a layer is drawn when its calls changed, blended otherwise.
class LayerCanvas : public RecordingCanvas {
 public:
  struct Blend {
    std::size_t index;
    bool drawn;  // its calls were drawn into it this frame
    float opacity;
  };
  bool keeps_layers() const override { return true; }
  bool begin_layer(std::size_t index, bool unchanged) override {
    blends.push_back({index, !unchanged, 0});
    return !unchanged;
  }
  void end_layer(float opacity) override { blends.back().opacity = opacity; }
  void layers_done(std::size_t count) override { kept = count; }
  std::vector<Blend> blends;
  std::size_t kept = 99;
};

struct Fade {
  explicit Fade(StageHarness& h) {
    auto& screen = h.root().emplace_child<engine::Panel>("Screen", engine::PanelStyle{});
    screen.set_rect({0, 0, 720, 1280});
    label = &screen.emplace_child<engine::Label>("Label", "LEVEL 1");
    label->set_rect({0, 0, 720, 80});
    engine::PanelStyle veil;
    veil.fill = engine::Color{20, 20, 50, 200};
    panel = &h.root().emplace_child<engine::Panel>("Panel", veil);
    panel->set_rect({0, 0, 720, 1280});
    panel->emplace_child<engine::Label>("Word", "WORD").set_rect({0, 600, 720, 80});
    panel->set_drawn_as_layer(true);
  }
  engine::Label* label;
  engine::Panel* panel;
};

template <typename C>
bool drew(StageHarness& h, C& canvas) {
  h.frame();
  canvas.clear();
  if constexpr (std::is_same_v<C, LayerCanvas>) canvas.blends.clear();
  if (!h.stage.frame_changed(canvas)) return false;
  h.stage.draw_frame(canvas);
  return true;
}

TEST(LayerFade, AFadeBlendsWhatWasKeptAndRedrawsOnlyTheLayerThatChanged) {
  StageHarness h;
  Fade fade(h);
  LayerCanvas canvas;
  fade.panel->set_opacity(0.25f);
  ASSERT_TRUE(drew(h, canvas));
  ASSERT_EQ(canvas.blends.size(), 2u);
  EXPECT_TRUE(canvas.blends[0].drawn && canvas.blends[1].drawn);
  EXPECT_FLOAT_EQ(canvas.blends[0].opacity, 1);
  EXPECT_FLOAT_EQ(canvas.blends[1].opacity, 0.25f);
  // The panel's own calls are drawn at full strength into its layer.
  EXPECT_EQ(canvas.texts("WORD").at(0).color.a, 255);

  fade.panel->set_opacity(0.5f);
  ASSERT_TRUE(drew(h, canvas));
  EXPECT_FALSE(h.stage.damage().has_value()) << "a blend at a new opacity changes everything";
  EXPECT_TRUE(canvas.calls().empty()) << "nothing drawn again, only blended";
  ASSERT_EQ(canvas.blends.size(), 2u);
  EXPECT_FALSE(canvas.blends[0].drawn || canvas.blends[1].drawn);
  EXPECT_FLOAT_EQ(canvas.blends[1].opacity, 0.5f);

  fade.label->set_text("LEVEL 2");  // the screen beneath changes: its layer alone is drawn
  ASSERT_TRUE(drew(h, canvas));
  EXPECT_TRUE(canvas.blends[0].drawn);
  EXPECT_FALSE(canvas.blends[1].drawn);
  EXPECT_EQ(canvas.texts("LEVEL 2").size(), 1u);
  EXPECT_TRUE(canvas.texts("WORD").empty());

  h.stage.invalidate();  // what was kept may be lost: everything is drawn again
  ASSERT_TRUE(drew(h, canvas));
  EXPECT_TRUE(canvas.blends[0].drawn && canvas.blends[1].drawn);

  fade.panel->set_opacity(1);  // the fade is over: plain calls, and no layer is kept
  ASSERT_TRUE(drew(h, canvas));
  EXPECT_TRUE(canvas.blends.empty());
  EXPECT_EQ(canvas.kept, 0u);
  EXPECT_EQ(canvas.texts("WORD").size(), 1u);
}

TEST(LayerFade, ACanvasWithoutLayersGetsTheOpacityFoldedIntoTheCalls) {
  StageHarness h;
  Fade fade(h);
  RecordingCanvas canvas;
  fade.panel->set_opacity(0.5f);
  ASSERT_TRUE(drew(h, canvas));
  EXPECT_EQ(canvas.texts("LEVEL 1").at(0).color.a, 255);
  EXPECT_EQ(canvas.texts("WORD").at(0).color.a, 128);
  ASSERT_EQ(canvas.calls().size(), 4u);
  EXPECT_EQ(canvas.calls()[2].color.a, 100) << "the veil's own alpha, halved";
  // The same as the tree drawn straight onto a canvas.
  RecordingCanvas direct;
  h.stage.draw(direct);
  ASSERT_EQ(direct.calls().size(), canvas.calls().size());
  for (std::size_t i = 0; i < direct.calls().size(); ++i) {
    EXPECT_EQ(direct.calls()[i].color.a, canvas.calls()[i].color.a) << i;
  }
}

}  // namespace
