// Every screen the player meets, drawn as shipped: each text drawn on it reads at 4.5:1 or
// more against what lies behind its letters, and each element a finger can press is 48 dp
// square or more on a phone 412 dp wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/catalog_file.hpp"
#include "app/sim/simulator.hpp"
#include "engine/widgets.hpp"
#include "game/monedas_insuficientes.hpp"
#include "platform/assets.hpp"
#include "platform/offscreen.hpp"
#include "platform/runtime.hpp"
#include "platform/scratch_dir.hpp"
#include "platform/sdl_image_store.hpp"
#include "platform/silent_sound_bank.hpp"

namespace {

constexpr double kMinContrast = 4.5;
// 48 dp on a 412 dp wide phone, in canvas pixels (the canvas is 720 wide).
constexpr float kMinTarget = 48.0f * 720.0f / 412.0f;

double channel(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(engine::Color c) {
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(engine::Color a, engine::Color b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int distance(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A text on screen: the node that draws it, its colour, and a way to draw it invisibly for a
// moment, so that the picture behind the letters can be seen.
struct Texto {
  engine::Node* node;
  std::string words;
  engine::Color color;
  std::function<void(bool)> show;
};

bool shown(const engine::Node& n) {
  return n.is_visible_in_tree() && n.effective_opacity() > 0.99f;
}

void collect(engine::Node& node, std::vector<Texto>& texts, std::vector<engine::Button*>& buttons) {
  for (const auto& child : node.children()) {
    engine::Node* n = child.get();
    if (!n->visible()) continue;
    if (auto* b = dynamic_cast<engine::Button*>(n); b != nullptr && shown(*b)) {
      if (b->enabled()) buttons.push_back(b);
      if (!b->text().empty()) {
        const engine::ButtonStyle style = b->style();
        texts.push_back(
            {b, b->text(), b->enabled() ? style.text : style.text_disabled, [b, style](bool on) {
               engine::ButtonStyle s = style;
               if (!on) s.text = s.text_disabled = engine::Color{0, 0, 0, 0};
               b->set_style(s);
             }});
      }
    } else if (auto* l = dynamic_cast<engine::Label*>(n);
               l != nullptr && shown(*l) && !l->text().empty()) {
      const engine::Color color = l->color();
      texts.push_back({l, l->text(), color, [l, color](bool on) {
                         l->set_color(on ? color : engine::Color{0, 0, 0, 0});
                       }});
    }
    collect(*n, texts, buttons);
  }
}

class Accessibility : public ::testing::Test {
 protected:
  Accessibility()
      : runtime_(platform::Runtime::Mode::headless),
        assets_(PICTOLEX_SOURCE_ROOT),
        sounds_(assets_),
        offscreen_(assets_, engine::Stage::kCanvasSize, 1),
        sim_(platform(), {dir_.path(), 5, "Test1Pass2Wd", platform::KdfCost::minimum(), {}}) {}

  sim::SimPlatform platform() {
    auto catalog = app::read_catalog(assets_);
    EXPECT_TRUE(catalog.ok()) << catalog.error;
    return {sounds_, images_, std::move(catalog.entradas), {}};
  }

  void run(const std::string& script) {
    std::istringstream lines(script);
    std::ostringstream ignored;
    for (std::string line; std::getline(lines, line);) {
      ASSERT_EQ(sim_.run_line(line, ignored), "") << line;
    }
  }

  engine::Stage& stage() { return sim_.session()->stage(); }

  // The frame's pixels inside each text's rectangle, in the order of `texts`.
  std::vector<std::vector<engine::Color>> draw(const std::vector<Texto>& texts) {
    offscreen_.render([&](engine::Canvas& c) { stage().draw(c); });
    std::vector<std::vector<engine::Color>> out;
    for (const Texto& t : texts) {
      const engine::Rect r = t.node->global_rect();
      std::vector<engine::Color>& px = out.emplace_back();
      for (int y = std::max(0, int(r.y)); y < std::min(1280, int(r.y + r.h)); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(720, int(r.x + r.w)); ++x)
          px.push_back(offscreen_.pixel(x, y));
    }
    return out;
  }

  // Whether something drawn later (a dialog's veil, the menu) lies over the node's middle.
  bool covered(engine::Node& node) {
    const engine::Node* top = stage().root().hit_test(node.global_rect().center());
    if (top == nullptr) return false;
    for (const engine::Node* n = &node; n != nullptr; n = n->parent())
      if (n == top) return false;
    for (const engine::Node* n = top; n != nullptr; n = n->parent())
      if (n == &node) return false;
    return true;
  }

  // Checks every text and target of the screen as it is now.
  void audit(const std::string& screen) {
    std::vector<Texto> texts;
    std::vector<engine::Button*> buttons;
    stage().layout();
    collect(stage().root(), texts, buttons);
    ASSERT_FALSE(texts.empty()) << screen;
    texts.erase(std::remove_if(texts.begin(), texts.end(),
                               [&](const Texto& t) { return covered(*t.node); }),
                texts.end());
    // Once with every text, once with none: what lies behind the letters, shadows and all.
    const auto with = draw(texts);
    for (const Texto& t : texts) t.show(false);
    const auto without = draw(texts);
    for (const Texto& t : texts) t.show(true);
    for (std::size_t k = 0; k < texts.size(); ++k) {
      const Texto& t = texts[k];
      // The letters' own pixels: changed by the text and drawn in its colour (not the
      // anti-aliased rims, nor a shadow).
      double worst = 1e9;
      int ink = 0;
      for (std::size_t i = 0; i < with[k].size(); ++i) {
        if (distance(with[k][i], without[k][i]) < 24 || distance(with[k][i], t.color) > 12)
          continue;
        ++ink;
        worst = std::min(worst, contrast(t.color, without[k][i]));
      }
      if (ink == 0) continue;  // too small to have a pixel of pure colour: nothing to read
      ++checked_;
      lowest_ = std::min(lowest_, worst);
      EXPECT_GE(worst, kMinContrast) << screen << ": \"" << t.words << "\" (" << t.node->name()
                                     << ") reads at " << worst << ":1";
    }
    for (engine::Button* b : buttons) {
      if (covered(*b)) continue;
      const engine::Rect target = b->touch_rect();
      EXPECT_GE(std::min(target.w, target.h), kMinTarget)
          << screen << ": " << b->name() << " is " << target.w << "x" << target.h;
    }
  }

  platform::Runtime runtime_;
  platform::Assets assets_;
  platform::SilentSoundBank sounds_;
  platform::SdlImageStore images_;
  platform::Offscreen offscreen_;
  test_support::ScratchDir dir_;
  sim::Simulator sim_;
  int checked_ = 0;
  double lowest_ = 1e9;
};

TEST_F(Accessibility, EveryScreenReadsAndEveryTargetFitsAFinger) {
  run("start");
  audit("the splash");
  run("wait 1.6");
  audit("the main menu");
  // Seed 5 opens on CAR, from the letters X Q T C V E A Y N R R C.
  run("press BotonJugar\nwait 1\nkey C\nwait 0.5");
  audit("the puzzle, one letter placed");
  run("key X\nkey Q\nwait 0.1");
  audit("a wrong word, the boxes shaking red");
  run("wait 0.5\nkey Backspace\nkey Backspace");
  run("press Foto 0\nwait 0.5");
  audit("the enlarged photo");
  run("press FotoAmpliada\npress BotonRevelarLetra\nwait 0.5");
  audit("the offer, no video ready");
  run("ad rewarded_loaded\nwait 0.1");
  audit("the offer, a video ready");
  run("press BotonGratis\nwait 0.1");
  audit("the offer while its video plays");
  run("ad rewarded_earned coins 1\nad rewarded_closed\nwait 0.5");
  audit("the puzzle, a letter revealed");
  sim_.session()->main().monedas_insuficientes()._on_monedas_insuficientes();
  run("wait 0.1");
  audit("not enough coins");
  run("press BotonOk\nkey A\nkey R\nwait 2");
  audit("the level-complete panel");
  std::cout << "texts checked: " << checked_ << ", lowest contrast " << lowest_ << ":1\n";
  EXPECT_GT(checked_, 40);
}

}  // namespace
