// Solving a level: the record moves on at once, the panel, the rebuild and continue.
#include <gtest/gtest.h>

#include "game/persistence.hpp"
#include "model/reglas.hpp"
#include "support/event_spy.hpp"
#include "support/game_harness.hpp"

namespace {

using test_support::catalogo_en_fila;
using test_support::EventSpy;
using test_support::GameHarness;

// Seven words in a row: level 5 is DOG, level 6 is SUN, and the tests that use this list stop
// short of the start-over.
const std::vector<std::string> kCinco = {"CAT", "HOUSE", "TREE", "BOOK", "DOG", "SUN", "PLANET"};

TEST(NivelSuperado, TheSolvingSaveHoldsTheNextLevelBeforeTheCelebrationEnds) {
  GameHarness g(catalogo_en_fila(kCinco));
  for (int i = 0; i < 4; ++i) g.resolver_y_continuar();
  ASSERT_EQ(g.data().nivel, 5);
  ASSERT_EQ(g.partida().solucion(), "DOG");
  const auto monedas = g.data().monedas;
  EventSpy<std::string> evento(g.juego().nivel_superado());

  ASSERT_TRUE(g.deletrear("DOG"));
  // The next level's pictures are asked for ahead, while the celebration plays.
  const auto& pedidas = g.images.prefetches();
  // Guards the end() - 4 below; the last four requests are the ones compared, since solving the
  // earlier levels may have asked for pictures too.
  ASSERT_GE(pedidas.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(pedidas.end() - 4, pedidas.end()), g.data().ruta_fotos);
  // Locked, the record already on level 6, with the reward, while the sound still plays.
  EXPECT_EQ(g.data().nivel, 6);
  EXPECT_EQ(g.data().monedas, monedas + 4);
  EXPECT_EQ(g.partida().solucion(), "SUN");
  // Empty because the save already describes SUN; letters left over from DOG would fill its boxes
  // after a restart.
  EXPECT_TRUE(g.data().letras_insertadas_en_casillas.empty());
  EXPECT_TRUE(g.data().letras_removidas_de_letras.empty());
  EXPECT_EQ(g.data().posibles_letras.size(), 12u);
  EXPECT_FALSE(g.juego().boton_atras().enabled());
  EXPECT_FALSE(g.juego().boton_revelar_letra().enabled());
  for (auto* c : g.casillas()) EXPECT_FALSE(c->enabled());
  EXPECT_EQ(g.juego().nivel().text(), "5") << "the labels wait for the rebuild";

  // The pause after the sound is 0.5 s: this stops 0.1 s before it ends, and the next step goes
  // 0.1 s past it.
  g.run_for(GameHarness::kPalabraCorrecta + 0.4);
  EXPECT_FALSE(evento.fired()) << "the event waits for the sound plus half a second";
  g.run_for(0.2);
  ASSERT_EQ(evento.count(), 1u);
  // The record already names SUN here, so a panel that read the answer from it would show the
  // wrong word.
  EXPECT_EQ(std::get<0>(evento.last()), "DOG") << "it carries the solved answer";
  EXPECT_EQ(g.panel().solucion().text(), "D O G");
}

TEST(NivelSuperado, LettersPressedDuringTheCelebrationDoNothing) {
  GameHarness g(catalogo_en_fila({"CAT", "HOUSE"}));
  ASSERT_TRUE(g.deletrear("CAT"));
  const pictolex::Datos siguiente = g.data();
  const auto guardados = g.saves();
  g.sounds.clear();
  // The buttons still shown are enabled, but the next level must not take their letters.
  for (std::size_t i = 0; i < pictolex::reglas::kLetras; ++i) {
    if (!g.letra(i).esta_removida()) g.tap(g.letra(i));
  }
  EXPECT_EQ(g.data(), siguiente);
  EXPECT_EQ(g.saves(), guardados);
  EXPECT_EQ(g.sounds.elements(), std::vector<std::string>{});
  // Sound, pause, fade and a margin: far enough for the rebuild, where a press kept back for later
  // would show as a filled box.
  g.run_for(GameHarness::kPalabraCorrecta + 0.5 + 0.25 + 0.1);
  for (const auto* c : g.casillas()) EXPECT_TRUE(c->esta_libre());
}

TEST(NivelSuperado, ARestartDuringTheCelebrationOpensTheNextLevel) {
  GameHarness g(catalogo_en_fila(kCinco));
  ASSERT_TRUE(g.deletrear("CAT"));
  // Still inside the sound and the pause after it, so neither the event nor the panel has come
  // yet; the new level must come from the save alone.
  g.run_for(0.3);
  const pictolex::Datos guardado = g.data();
  g.restart();
  EXPECT_EQ(g.data(), guardado);
  EXPECT_EQ(g.partida().solucion(), "HOUSE");
  EXPECT_EQ(g.casillas().size(), 5u);
  EXPECT_EQ(g.juego().nivel().text(), "2");
  EXPECT_EQ(g.juego().monedas().text(), "404");
}

TEST(NivelSuperado, ThePanelFadesInThenTheScreenIsRebuiltBehindIt) {
  GameHarness g(catalogo_en_fila(kCinco));
  EventSpy<> mostrado(g.panel().mostrado());
  ASSERT_TRUE(g.deletrear("CAT"));
  // Stops 0.02 s into the panel's fade, which the next 0.25 s completes; mostrado fires only at
  // full opacity.
  g.run_for(GameHarness::kPalabraCorrecta + 0.5 + 0.02);
  EXPECT_TRUE(g.panel().visible());
  EXPECT_LT(g.panel().opacity(), 0.5f);
  EXPECT_FALSE(mostrado.fired());
  g.run_for(0.25);
  EXPECT_EQ(g.panel().opacity(), 1.0f);
  ASSERT_EQ(mostrado.count(), 1u);
  g.frame();  // the old boxes go at the next frame, the new ones follow
  g.frame();

  const auto cajas = g.casillas();
  ASSERT_EQ(cajas.size(), 5u);
  for (std::size_t i = 0; i < cajas.size(); ++i) {
    EXPECT_EQ(cajas[i]->index(), i);
    EXPECT_TRUE(cajas[i]->esta_libre());
  }
  for (std::size_t i = 0; i < 12; ++i) {
    // The buttons of C, A and T were hidden by the solved word and must be back, or the new level
    // would lack letters.
    EXPECT_FALSE(g.letra(i).esta_removida());
    EXPECT_TRUE(g.letra(i).enabled());
    EXPECT_EQ(g.letra(i).l(), g.data().posibles_letras[i]);
  }
  EXPECT_EQ(g.juego().nivel().text(), "2");
  EXPECT_EQ(g.juego().monedas().text(), "404");
  EXPECT_TRUE(g.juego().boton_atras().enabled());
  EXPECT_FALSE(g.juego().foto_ampliada().visible());
  EXPECT_EQ(g.juego().foto(0).ruta_foto, g.data().ruta_fotos[0]);
  // The panel still covers the new level: a letter press reaches the panel, not the letter.
  ASSERT_TRUE(g.deletrear("H"));
  // deletrear() returned true although the press never reached the letter, so its result does not
  // prove a placement; the box has to be checked.
  EXPECT_TRUE(g.casillas()[0]->esta_libre());
  // Once continue has uncovered it, the rebuilt level plays from box 0.
  g.tap(g.panel().boton_continuar());
  g.run_for(GameHarness::kClic + 0.6);
  ASSERT_TRUE(g.deletrear("H"));
  EXPECT_EQ(g.casillas()[0]->l(), "H");
}

TEST(NivelSuperado, ContinueWaitsForItsClickAndIgnoresASecondPress) {
  GameHarness g(catalogo_en_fila(kCinco));
  EventSpy<> continuar(g.panel().boton_continuar_presionado());
  ASSERT_TRUE(g.deletrear("CAT"));
  g.run_for(GameHarness::kPalabraCorrecta + 0.5 + 0.3);
  g.sounds.clear();
  g.tap(g.panel().boton_continuar());
  g.tap(g.panel().boton_continuar());
  EXPECT_EQ(g.sounds.elements(), std::vector<std::string>{"SonidoClic"});
  EXPECT_FALSE(g.panel().boton_continuar().enabled());
  // Ends 0.05 s short of the 0.5 s pause after the click; the 0.1 s below crosses it.
  g.run_for(GameHarness::kClic + 0.45);
  EXPECT_FALSE(continuar.fired());
  g.run_for(0.1);
  EXPECT_EQ(continuar.count(), 1u);
  EXPECT_FALSE(g.panel().visible()) << "level 2 is not a start-over: no extra wait";
  EXPECT_TRUE(g.panel().boton_continuar().enabled());
}

TEST(NivelSuperado, TheLastLevelStartsOverWithANewOrder) {
  // Two pools of three, so a new order can differ inside them.
  auto catalog = catalogo_en_fila({"CAT", "DOG", "SUN", "TREE", "BOOK", "LAMP"});
  // The first three words get pool 1 and the last three pool 2; the order is shuffled inside a
  // pool, while pool 1 still comes before pool 2.
  for (std::size_t i = 0; i < catalog.size(); ++i) catalog[i].pool_id = i < 3 ? 1 : 2;
  GameHarness g(catalog);
  const auto primero = g.data().photodata;
  for (int i = 0; i < 5; ++i) g.resolver_y_continuar();
  ASSERT_EQ(g.data().nivel, 6);
  const auto monedas = g.data().monedas;
  EventSpy<> continuar(g.panel().boton_continuar_presionado());

  // The draw decides which word comes last, so the answer is read from the record.
  ASSERT_TRUE(g.deletrear(g.partida().solucion()));
  EXPECT_EQ(g.data().nivel, 1);
  EXPECT_EQ(g.data().monedas, monedas + 4);
  // Compares the blocks, not the words: two pools of three allow 6 x 6 = 36 orders, so a new draw
  // can repeat the old one by chance.
  EXPECT_FALSE(g.data().photodata.same_block(primero)) << "a freshly drawn order";
  EXPECT_EQ(g.data().photodata.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(g.data().photodata[i].pool_id, i < 3 ? 1 : 2);

  g.run_for(GameHarness::kPalabraCorrecta + 0.5 + 0.3);
  g.tap(g.panel().boton_continuar());
  g.run_for(GameHarness::kClic + 0.5 + 0.05);
  EXPECT_EQ(continuar.count(), 1u);
  EXPECT_TRUE(g.panel().visible()) << "the panel stays while the menu fades in";
  g.run_for(0.25);
  EXPECT_FALSE(g.panel().visible());
}

TEST(NivelSuperado, TheSolvedWordIsSpacedOut) {
  struct Case {
    std::string answer;
    std::string shown;
  };
  for (const Case& c :
       {Case{"CAT", "C A T"}, Case{"HOUSE", "H O U S E"}, Case{"ELEPHANT", "E L E P H A N T"}}) {
    GameHarness g(catalogo_en_fila({c.answer, "DOG"}));
    // Calls the handler directly, so no level is played. One space goes between letters: n letters
    // give 2n - 1 characters, 5 for CAT and 15 for ELEPHANT.
    g.panel()._on_nivel_superado(c.answer);
    EXPECT_EQ(g.panel().solucion().text(), c.shown);
  }
}

}  // namespace
