// Buying letters: the offer, the payment and the not-enough-coins panel, played through the
// screen as a player would.
#include <gtest/gtest.h>

#include "game/persistence.hpp"
#include "model/partida_datos.hpp"
#include "model/reglas.hpp"
#include "support/game_harness.hpp"

namespace {

using pictolex::reglas::kPrecioLetra;
using test_support::catalogo_en_fila;
using test_support::GameHarness;

// The same level, with this many coins, as a restart would find it.
void con_monedas(GameHarness& g, std::int64_t monedas) {
  // Only the coins differ from the current record. The restart is needed so that the screen is
  // rebuilt from the stored game and its label agrees with the new amount.
  pictolex::Datos d = g.data();
  d.monedas = monedas;
  g.poner_partida(pictolex::partida_de(d));
  g.restart();
}

TEST(RevelarLetra, PaysFromTheCoinsOnlyWhenThereAreEnough) {
  struct Caso {
    std::int64_t monedas;
    bool comprada;
  };
  // The two rows sit on either side of the limit: exactly the price buys the letter and leaves 0,
  // while one coin less is refused and leaves the coins as they were.
  for (const Caso c : {Caso{kPrecioLetra, true}, Caso{kPrecioLetra - 1, false}}) {
    GameHarness g(catalogo_en_fila({"HOUSE", "CAT"}));
    con_monedas(g, c.monedas);
    const auto revelar_antes = g.data().indices_revelar;
    g.tap(g.juego().boton_revelar_letra());
    ASSERT_TRUE(g.oferta().visible());
    // Cleared after the offer opens, so the press that opened it cannot count among the sounds
    // checked below.
    g.sounds.clear();
    g.tap(g.oferta().boton_si());
    EXPECT_FALSE(g.oferta().visible()) << c.monedas;
    EXPECT_EQ(g.sin_monedas().visible(), !c.comprada) << c.monedas;
    const std::int64_t quedan = c.comprada ? 0 : c.monedas;
    EXPECT_EQ(g.data().monedas, quedan);
    // The label shows the payment at once, before any frame.
    EXPECT_EQ(g.juego().monedas().text(), std::to_string(quedan));
    EXPECT_EQ(g.data().indices_revelar.size(), revelar_antes.size() - (c.comprada ? 1 : 0));
    EXPECT_EQ(g.sounds.elements(),
              c.comprada ? std::vector<std::string>{"SonidoArpa"} : std::vector<std::string>{})
        << "the offer's buttons play nothing; a reveal plays the harp";
    if (!c.comprada) {
      g.tap(g.sin_monedas().boton_ok());
      EXPECT_FALSE(g.sin_monedas().visible());
      continue;
    }
    // One save carried both the payment and the letter.
    const pictolex::Datos guardado = g.data();
    // Restarting reads the game back from what was saved. If the payment or the letter had stayed
    // in memory only, the record would differ here.
    g.restart();
    EXPECT_EQ(g.data(), guardado);
    const auto p = static_cast<std::size_t>(revelar_antes.front());
    EXPECT_TRUE(g.casillas()[p]->tiene_letra_revelada());
    // A revealed letter is fixed: its box takes no press, so it cannot be given back, even after a
    // restart.
    EXPECT_FALSE(g.casillas()[p]->enabled());
    EXPECT_EQ(g.juego().monedas().text(), "0");
  }
}

TEST(RevelarLetra, NoThanksAndTheScreenBehindIt) {
  GameHarness g(catalogo_en_fila({"HOUSE", "CAT"}));
  const pictolex::Datos antes = g.data();
  g.tap(g.juego().boton_revelar_letra());
  ASSERT_TRUE(g.oferta().visible());
  // The dimmed screen behind takes no press.
  g.tap(g.letra(0));
  EXPECT_EQ(g.data(), antes);
  EXPECT_FALSE(g.oferta().boton_gratis().enabled()) << "no video has loaded";
  // Pressing the disabled button must leave the offer open, which is why the dialog can still be
  // closed with the next button.
  g.tap(g.oferta().boton_gratis());
  EXPECT_TRUE(g.oferta().visible());
  g.tap(g.oferta().boton_no_gracias());
  EXPECT_FALSE(g.oferta().visible());
  EXPECT_EQ(g.data(), antes);
}

TEST(RevelarLetra, ARevealThatCompletesTheWordSolvesTheLevel) {
  GameHarness g(catalogo_en_fila({"CAT", "HOUSE"}));
  // CAT has three letters, so three purchases fill the word without a letter button being pressed.
  for (int i = 0; i < 3; ++i) {
    g.tap(g.juego().boton_revelar_letra());
    g.tap(g.oferta().boton_si());
  }
  EXPECT_TRUE(g.juego().bloqueado());
  // The record has already moved on to level 2, with the reward paid, while the screen is still
  // locked for the celebration.
  EXPECT_EQ(g.data().nivel, 2);
  EXPECT_EQ(g.data().monedas,
            pictolex::reglas::kMonedasIniciales - 3 * kPrecioLetra + pictolex::reglas::kRecompensa);
  g.run_for(GameHarness::kPalabraCorrecta + 0.5 + 0.3);
  EXPECT_TRUE(g.panel().visible());
  // The panel must show the word just solved, although the record now holds the next level's
  // answer.
  EXPECT_EQ(g.panel().solucion().text(), "C A T");
}

}  // namespace
