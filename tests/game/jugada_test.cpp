// Placing and taking back letters, and checking a complete word.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/persistence.hpp"
#include "support/game_harness.hpp"
#include "support/persistence_en.hpp"

namespace {

using test_support::catalogo_en_fila;
using test_support::GameHarness;

// A letter button showing l that is not the one at `except`, or -1.
int otra_letra(GameHarness& g, char l, int except) {
  for (std::size_t i = 0; i < 12; ++i) {
    if (static_cast<int>(i) != except && !g.letra(i).esta_removida() && g.letra(i).l()[0] == l) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

TEST(Jugada, PlacingFillsTheFirstEmptyBoxAndIsSaved) {
  GameHarness g(catalogo_en_fila({"HOUSE"}));
  ASSERT_TRUE(g.deletrear("HOU"));
  // Empty box 0 after later ones were filled: the next letter goes back into box 0.
  g.tap(*g.casillas()[0]);
  ASSERT_TRUE(g.deletrear("S"));
  EXPECT_EQ(g.partida().palabra_ingresada(), "SOU");
  const auto& d = g.data();
  ASSERT_EQ(d.letras_insertadas_en_casillas.size(), 3u);
  EXPECT_EQ(d.letras_insertadas_en_casillas.back().indice, 0);
  EXPECT_EQ(d.letras_insertadas_en_casillas.back().l, "S");
  EXPECT_EQ(d.letras_removidas_de_letras.size(), 3u);
  EXPECT_EQ(g.saves(), 2u + 5u);  // start-up, then one for each of the five moves

  // The record on disk is the one in memory.
  EXPECT_EQ(test_support::guardado_en(g.data_dir(), "Test1Pass2Wd"), d);
}

TEST(Jugada, ABoxGivesItsLetterBackToTheVeryButtonItCameFrom) {
  // Two Es in the answer, so two buttons carry E.
  GameHarness g(catalogo_en_fila({"EERIE"}));
  const int first = g.letra_visible('E');
  const int second = otra_letra(g, 'E', first);
  ASSERT_GE(second, 0);
  g.tap(g.letra(static_cast<std::size_t>(second)));
  g.tap(g.letra(static_cast<std::size_t>(first)));
  // Box 0 holds the second button's E; pressing it shows that button, not the first.
  g.tap(*g.casillas()[0]);
  EXPECT_FALSE(g.letra(static_cast<std::size_t>(second)).esta_removida());
  EXPECT_TRUE(g.letra(static_cast<std::size_t>(first)).esta_removida());
  const auto& d = g.data();
  EXPECT_EQ(d.letras_removidas_de_letras, (std::vector<std::int64_t>{first}));
  ASSERT_EQ(d.letras_insertadas_en_casillas.size(), 1u);
  EXPECT_EQ(d.letras_insertadas_en_casillas[0].indice, 1);
}

TEST(Jugada, WithEveryBoxFullALetterPressDoesNothing) {
  GameHarness g(catalogo_en_fila({"CAT"}));
  ASSERT_TRUE(g.deletrear("TAC"));  // wrong, and full
  g.sounds.clear();
  const pictolex::Datos antes = g.data();
  const auto saves = g.saves();
  for (std::size_t i = 0; i < 12; ++i) {
    if (!g.letra(i).esta_removida()) g.tap(g.letra(i));
  }
  EXPECT_TRUE(g.sounds.plays().empty());
  EXPECT_EQ(g.data(), antes);
  EXPECT_EQ(g.saves(), saves);
}

TEST(Jugada, AWrongWordBuzzesAndShakesTheRightOneSolves) {
  GameHarness g(catalogo_en_fila({"CAT", "DOG"}));
  ASSERT_TRUE(g.deletrear("AC"));
  g.sounds.clear();
  ASSERT_TRUE(g.deletrear("T"));
  EXPECT_EQ(g.sounds.elements(),
            (std::vector<std::string>{"SonidoInsertarLetra", "SonidoPalabraIncorrecta"}));
  // The clip shakes the box row while it plays and puts it back afterwards.
  const engine::Node& fila = *g.juego().find_child("Casillas");
  g.frame();
  EXPECT_NE(fila.rect().x, 0.0f);
  g.run_for(0.6);
  EXPECT_EQ(fila.rect().x, 0.0f);
  EXPECT_EQ(g.partida().palabra_ingresada(), "ACT") << "a wrong word stays where it is";

  // Take the three back and spell it right: no buzz, the level is solved.
  for (auto* c : g.casillas()) g.tap(*c);
  g.sounds.clear();
  ASSERT_TRUE(g.deletrear("CAT"));
  EXPECT_EQ(g.sounds.elements(),
            (std::vector<std::string>{"SonidoInsertarLetra", "SonidoInsertarLetra",
                                      "SonidoInsertarLetra", "SonidoPalabraCorrecta"}));
  EXPECT_EQ(g.data().nivel, 2);
}

}  // namespace
