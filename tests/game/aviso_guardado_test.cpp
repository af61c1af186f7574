#include "game/aviso_guardado.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/game_harness.hpp"

namespace {

pictolex::AvisoGuardado* aviso_en(engine::Node& node) {
  for (const auto& child : node.children()) {
    if (auto* a = dynamic_cast<pictolex::AvisoGuardado*>(child.get())) return a;
    if (auto* a = aviso_en(*child)) return a;
  }
  return nullptr;
}

// The notice appears with the first save that fails, says why in plain words, lets play go
// on beneath it, and goes at the first save that works again.
TEST(AvisoGuardado, ShowsWhileSavesFailAndGoesWhenOneWorks) {
  test_support::GameHarness g(test_support::catalogo_en_fila({"CAT", "HOUSE"}));
  pictolex::AvisoGuardado* aviso = aviso_en(g.session().stage().root());
  ASSERT_NE(aviso, nullptr);
  EXPECT_FALSE(aviso->visible());

  std::filesystem::remove_all(g.data_dir());  // the save folder is gone
  ASSERT_TRUE(g.deletrear("C"));
  EXPECT_TRUE(aviso->visible());
  EXPECT_EQ(aviso->titulo().text(), "Progress not saved");
  EXPECT_EQ(aviso->motivo().text(), "The save folder is missing.");
  EXPECT_FALSE(aviso->catches_pointer());
  ASSERT_TRUE(g.deletrear("A"));  // play goes on, each move tried again
  EXPECT_EQ(g.partida().palabra_ingresada(), "CA");
  EXPECT_TRUE(aviso->visible());

  std::filesystem::create_directory(g.data_dir());
  ASSERT_TRUE(g.deletrear("T"));
  EXPECT_FALSE(aviso->visible());
  EXPECT_EQ(g.data().nivel, 2);
  g.restart();
  EXPECT_EQ(g.data().nivel, 2);  // the move that worked carried the whole record
}

}  // namespace
