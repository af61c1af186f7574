// The game with the desktop's ad simulator, as in the window: the interstitial after a solved
// level once one is due, and a free letter for a watched video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.hpp"
#include "model/reglas.hpp"
#include "platform/test_advert.hpp"
#include "support/game_harness.hpp"

namespace {

using test_support::catalogo_en_fila;
using test_support::GameHarness;

const std::vector<std::string> kNiveles = {"CAT", "HOUSE", "TREE"};

platform::AdSimulatorOptions sin_fallos() {
  platform::AdSimulatorOptions o;
  o.load_min = 0.5;
  o.load_max = 3;
  o.failure_rates = {0, 0, 0, 0};
  return o;
}

bool dentro_de(const engine::Node* n, const engine::Node& ancestro) {
  for (; n != nullptr; n = n->parent()) {
    if (n == &ancestro) return true;
  }
  return false;
}

// The video's line that says what watching it gives.
std::string recompensa(GameHarness& g) {
  const auto* linea =
      dynamic_cast<const engine::Label*>(g.simulador().advert()->find_child("Recompensa"));
  return linea != nullptr ? linea->text() : "(no reward line)";
}

void cerrar(GameHarness& g) {
  g.tap(g.simulador().advert()->close_button());
  g.frame();
}

TEST(SimuladorEnElJuego, AnInterstitialCoversTheSolvedLevelUntilClosedThenThePanel) {
  GameHarness g(catalogo_en_fila(kNiveles), sin_fallos());
  g.run_for(g.ajustes.periodo_intersticial + 0.1);
  ASSERT_TRUE(g.data().mostrar_intersticial);
  ASSERT_TRUE(g.simulador().interstitial_ready());

  ASSERT_TRUE(g.deletrear("CAT"));
  g.run_for(GameHarness::kPalabraCorrecta + pictolex::reglas::kEsperaTrasSonido + 0.05);
  platform::TestAdvert* advert = g.simulador().advert();
  ASSERT_NE(advert, nullptr);
  EXPECT_FALSE(advert->rewarded());
  EXPECT_FALSE(g.panel().visible());
  EXPECT_FALSE(g.data().mostrar_intersticial);
  // Above the game: a press on the level's photos or letters lands on the advert.
  for (const engine::Node* bajo : {static_cast<const engine::Node*>(&g.letra(0)),
                                   static_cast<const engine::Node*>(&g.juego().boton_atras())}) {
    EXPECT_TRUE(
        dentro_de(g.session().stage().root().hit_test(bajo->global_rect().center()), *advert))
        << bajo->name();
  }

  // Back from the background with the advert still up: it is not counted as closed.
  g.session().reanudar();
  EXPECT_FALSE(g.panel().visible());
  ASSERT_NE(g.simulador().advert(), nullptr);

  g.run_for(6);
  cerrar(g);
  EXPECT_EQ(g.simulador().advert(), nullptr);
  EXPECT_TRUE(g.panel().visible());
  EXPECT_FLOAT_EQ(g.panel().opacity(), 1.0f);
  EXPECT_EQ(g.casillas().size(), std::string("HOUSE").size()) << "rebuilt behind the panel";
  // The next one is on its way, and the interval counts from the close.
  g.run_for(3.1);
  EXPECT_TRUE(g.simulador().interstitial_ready());
  EXPECT_FALSE(g.session().main().intersticial_timer().is_stopped());
}

TEST(SimuladorEnElJuego, AWatchedVideoRevealsALetterAndOneClosedEarlyDoesNot) {
  GameHarness g(catalogo_en_fila(kNiveles), sin_fallos());
  g.run_for(3.1);
  const auto monedas = g.data().monedas;

  // Closed as soon as it may be: nothing revealed.
  g.tap(g.juego().boton_revelar_letra());
  ASSERT_TRUE(g.oferta().boton_gratis().enabled());
  g.tap(g.oferta().boton_gratis());
  ASSERT_NE(g.simulador().advert(), nullptr);
  g.run_for(platform::AdSimulatorOptions{}.close_after + 0.1);
  const pictolex::Datos antes = g.data();
  cerrar(g);
  EXPECT_FALSE(g.oferta().visible());
  EXPECT_EQ(g.data(), antes);

  // Watched to the end: one letter, no coins taken.
  g.run_for(3.1);
  g.tap(g.juego().boton_revelar_letra());
  ASSERT_TRUE(g.oferta().boton_gratis().enabled()) << "the next video has loaded";
  g.tap(g.oferta().boton_gratis());
  const auto revelar = g.data().indices_revelar;
  // It promises what the game gives for it, a letter, and no coins.
  EXPECT_EQ(recompensa(g), "Watch to the end for a free letter");
  g.run_for(platform::AdSimulatorOptions{}.video_length + 0.1);
  EXPECT_EQ(recompensa(g), "Reward earned: a free letter");
  EXPECT_EQ(g.data().indices_revelar.size(), revelar.size() - 1);
  EXPECT_TRUE(g.casillas()[static_cast<std::size_t>(revelar.front())]->tiene_letra_revelada());
  EXPECT_TRUE(g.oferta().visible()) << "until the player closes the video";
  cerrar(g);
  EXPECT_FALSE(g.oferta().visible());
  EXPECT_EQ(g.data().monedas, monedas);
}

}  // namespace
