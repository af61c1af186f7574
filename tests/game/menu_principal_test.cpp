// The main menu over the puzzle screen, the enlarged photo's edges and the back key, played
// through the screen as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/foto_ampliada.hpp"
#include "game/persistence.hpp"
#include "model/reglas.hpp"
#include "support/game_harness.hpp"

namespace {

using pictolex::reglas::kEsperaMasAplicaciones;
using pictolex::reglas::kEsperaTrasSonido;
using pictolex::reglas::kFundido;
using test_support::catalogo_en_fila;
using test_support::GameHarness;

// CAT is level 1 and HOUSE level 2, so solving HOUSE is the shortest way to make the catalog start
// over.
const std::vector<std::string> kDos = {"CAT", "HOUSE"};

// Takes the entries out of the log, so each call reports only the links opened since the last one;
// an empty result after a first call shows that nothing further was opened.
std::vector<std::string> urls(GameHarness& g) {
  std::vector<std::string> out;
  for (const auto& e : g.log.take()) {
    if (e.value("type", "") == "url") out.push_back(e.value("url", ""));
  }
  return out;
}

// Needs the back button enabled and uncovered. The extra 0.05 s carries the run past the end of
// the fade, so the menu is fully opaque and takes presses when this returns.
void atras_al_menu(GameHarness& g) {
  g.tap(g.juego().boton_atras());
  g.run_for(kFundido + 0.05);
}

TEST(MenuPrincipal, BackAndPlayAgainReturnToTheSameLevelAsItWasLeft) {
  GameHarness g(catalogo_en_fila(kDos));
  ASSERT_TRUE(g.deletrear("CA"));
  const pictolex::Datos antes = g.data();
  g.sounds.clear();
  atras_al_menu(g);
  EXPECT_TRUE(g.menu().visible());
  EXPECT_EQ(g.menu().opacity(), 1.0f);
  EXPECT_EQ(g.sounds.elements(), std::vector<std::string>{"SonidoClic"});
  g.sounds.clear();

  // A second press while the first is being handled does nothing.
  g.tap(g.menu().boton_jugar());
  g.tap(g.menu().boton_jugar());
  EXPECT_EQ(g.sounds.elements(), std::vector<std::string>{"SonidoClic"});
  // Play lets its click end, pauses, then fades the menu out; the wait adds up those three times
  // plus a small margin.
  g.run_for(GameHarness::kClic + kEsperaTrasSonido + kFundido + 0.05);
  EXPECT_FALSE(g.menu().visible());
  EXPECT_EQ(g.data(), antes);
  EXPECT_EQ(g.casillas()[0]->l(), "C");
  EXPECT_EQ(g.casillas()[1]->l(), "A");

  // The buttons work again the next time the menu shows.
  atras_al_menu(g);
  EXPECT_TRUE(g.menu().boton_jugar().enabled());
  EXPECT_TRUE(g.menu().boton_mas_aplicaciones().enabled());
}

TEST(MenuPrincipal, MoreGamesOpensTheStorePageOnceAndComesBackAfterAWhile) {
  GameHarness g(catalogo_en_fila(kDos));
  atras_al_menu(g);
  g.log.take();
  g.tap(g.menu().boton_mas_aplicaciones());
  g.tap(g.menu().boton_mas_aplicaciones());
  // Play is pressed too because one press locks both buttons.
  g.tap(g.menu().boton_jugar());
  EXPECT_TRUE(urls(g).empty()) << "the click plays out first";
  // The page opens as soon as the click ends, without the pause that Play adds.
  g.run_for(GameHarness::kClic + 0.02);
  EXPECT_EQ(urls(g), std::vector<std::string>{
                         "https://play.google.com/store/apps/developer?id=Tolvane&hl=en-US"});
  EXPECT_FALSE(g.menu().boton_jugar().enabled());
  // These two steps straddle the end of the wait: the first stops about 0.08 s short of it,
  // counting the 0.02 s already run, and the second ends about 0.12 s past it.
  g.run_for(kEsperaMasAplicaciones - 0.1);
  EXPECT_FALSE(g.menu().boton_mas_aplicaciones().enabled());
  g.run_for(0.2);
  EXPECT_TRUE(g.menu().boton_jugar().enabled());
  EXPECT_TRUE(g.menu().boton_mas_aplicaciones().enabled());
  EXPECT_TRUE(urls(g).empty());
}

TEST(MenuPrincipal, ComesBackAfterThePanelOnlyWhenTheCatalogStartsOver) {
  GameHarness g(catalogo_en_fila(kDos));
  g.resolver_y_continuar();
  EXPECT_EQ(g.data().nivel, 2);
  EXPECT_FALSE(g.menu().visible());

  // Played by hand instead of through resolver_y_continuar, to stop between the press on continue
  // and the end of the menu's fade.
  ASSERT_TRUE(g.deletrear("HOUSE"));
  g.run_for(GameHarness::kPalabraCorrecta + kEsperaTrasSonido + kFundido + 0.1);
  g.tap(g.panel().boton_continuar());
  // Stops 0.05 s into the fade, when both are visible; removing the panel any earlier would
  // uncover the puzzle screen behind the half-transparent menu.
  g.run_for(GameHarness::kClic + kEsperaTrasSonido + 0.05);
  EXPECT_EQ(g.data().nivel, 1);
  EXPECT_TRUE(g.menu().visible()) << "the menu fades in over the panel";
  EXPECT_TRUE(g.panel().visible()) << "the panel stays while the menu fades in";
  g.run_for(kFundido);
  EXPECT_FALSE(g.panel().visible());
  EXPECT_EQ(g.menu().opacity(), 1.0f);
}

TEST(FotoAmpliada, ShowsThePressedPhotoWithItsOwnCreditAndGoesUnderTheMenu) {
  GameHarness g(catalogo_en_fila(kDos));
  auto& vista = g.juego().foto_ampliada();
  for (std::size_t i = 0; i < 4; ++i) {
    g.press_down(g.juego().foto(i));
    g.session().stage().pointer_up({0, 0});
    ASSERT_TRUE(vista.visible());
    const std::string& ruta = g.juego().foto(i).ruta_foto;
    // The path ends in a digit and ".webp", five characters, so the sixth from the end is the
    // photo's number: "_100_3.webp" gives 3 and the credit "© Artist 3 of CAT".
    const char n = ruta[ruta.size() - 6];
    EXPECT_EQ(vista.credito().text(), std::string("© Artist ") + n + " of CAT") << ruta;
    g.press_down(vista);
    g.session().stage().pointer_up({0, 0});
    EXPECT_FALSE(vista.visible());
  }
  // Up when leaving for the menu: the grid is what comes back.
  g.press_down(g.juego().foto(0));
  g.session().stage().pointer_up({0, 0});
  atras_al_menu(g);
  EXPECT_FALSE(vista.visible());
  g.tap(g.menu().boton_jugar());
  g.run_for(GameHarness::kClic + kEsperaTrasSonido + kFundido + 0.05);
  EXPECT_FALSE(vista.visible());

  // Locked with the level, then hidden by the rebuild.
  g.press_down(g.juego().foto(1));
  g.session().stage().pointer_up({0, 0});
  ASSERT_TRUE(g.deletrear("CAT"));
  EXPECT_FALSE(vista.enabled());
  g.run_for(GameHarness::kPalabraCorrecta + kEsperaTrasSonido + kFundido + 0.1);
  EXPECT_FALSE(vista.visible());
  // The lock must be lifted with the rebuild, or the view would stay disabled on the next level.
  EXPECT_TRUE(vista.enabled());
}

// ---- The back key --------------------------------------------------------------------------

TEST(TeclaAtras, ClosesWhatIsOnTopOrGoesBack) {
  {  // The enlarged photo closes; the game stays.
    GameHarness g(catalogo_en_fila(kDos));
    g.press_down(g.juego().foto(2));
    g.session().stage().pointer_up({0, 0});
    EXPECT_TRUE(g.session().tecla_atras());
    EXPECT_FALSE(g.juego().foto_ampliada().visible());
    EXPECT_FALSE(g.menu().visible());
  }
  {  // The offer and the not-enough-coins panel close.
    GameHarness g(catalogo_en_fila(kDos));
    g.tap(g.juego().boton_revelar_letra());
    EXPECT_TRUE(g.session().tecla_atras());
    EXPECT_FALSE(g.oferta().visible());
    g.sin_monedas()._on_monedas_insuficientes();
    EXPECT_TRUE(g.session().tecla_atras());
    EXPECT_FALSE(g.sin_monedas().visible());
  }
  {  // On the puzzle screen it is the back button: the click, then the menu.
    GameHarness g(catalogo_en_fila(kDos));
    EXPECT_TRUE(g.session().tecla_atras());
    EXPECT_EQ(g.sounds.elements(), std::vector<std::string>{"SonidoClic"});
    EXPECT_TRUE(g.menu().visible());
    EXPECT_TRUE(g.session().tecla_atras()) << "nothing while the menu fades in";
    g.run_for(kFundido + 0.05);
    EXPECT_FALSE(g.session().tecla_atras()) << "on the menu it leaves the game";
  }
  {  // Nothing during the celebration or while the panel is up.
    GameHarness g(catalogo_en_fila(kDos));
    ASSERT_TRUE(g.deletrear("CAT"));
    const pictolex::Datos antes = g.data();
    // Drops the sounds of the spelling, so the empty list at the end proves the key made no click.
    g.sounds.clear();
    EXPECT_TRUE(g.session().tecla_atras());
    g.run_for(GameHarness::kPalabraCorrecta + kEsperaTrasSonido + kFundido + 0.1);
    ASSERT_TRUE(g.panel().visible());
    EXPECT_TRUE(g.session().tecla_atras());
    EXPECT_TRUE(g.panel().visible());
    EXPECT_FALSE(g.menu().visible());
    EXPECT_EQ(g.data(), antes);
    EXPECT_EQ(g.sounds.elements(), std::vector<std::string>{});
  }
}

}  // namespace
