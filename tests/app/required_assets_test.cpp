// The start-up check covers every interface picture and sound the game asks for: a run that
// goes through every screen, sound setting and panel asks for none outside its list.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "app/required_assets.hpp"
#include "engine/audio.hpp"
#include "support/game_harness.hpp"

namespace {

using test_support::GameHarness;

void each_node(const engine::Node& node, const std::function<void(const engine::Node&)>& visit) {
  visit(node);
  for (const auto& child : node.children()) each_node(*child, visit);
}

TEST(RequiredAssets, EveryInterfacePictureAndSoundTheGameUsesIsChecked) {
  GameHarness h(test_support::catalogo_en_fila({"CAT", "DOG"}));
  // Every screen is built at start; the sound setting's second icon comes with a change, and
  // a solved level plays the sounds of play.
  h.tap(h.juego().boton_sonido());
  h.tap(h.juego().boton_sonido());
  h.run_for(1);
  h.resolver_y_continuar();

  const auto& list = app::required_assets();
  const std::set<std::string> checked(list.begin(), list.end());
  std::set<std::string> used;
  for (const std::string& path : h.images.loads()) {
    if (!path.starts_with("assets/fotos/")) used.insert(path);
  }
  for (const auto& play : h.sounds.plays()) used.insert(play.path);
  each_node(h.session().stage().root(), [&used](const engine::Node& node) {
    if (const auto* sound = dynamic_cast<const engine::Sound*>(&node)) used.insert(sound->path());
  });
  // The run did reach the icons that appear only on a change.
  EXPECT_TRUE(used.contains("assets/ui/sonido_apagado.png"));
  for (const std::string& path : used) {
    EXPECT_TRUE(checked.contains(path)) << path << " is used but not checked at start-up";
  }
}

}  // namespace
