// The screen stack: whichever screen is on top alone hears the back key, the accept key, the
// letter keys and presses. One table, one fresh game per screen on top and per key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/foto_ampliada.hpp"
#include "game/juego.hpp"
#include "game/menu_principal.hpp"
#include "game/monedas_insuficientes.hpp"
#include "game/nivel_superado.hpp"
#include "game/pantalla_principal.hpp"
#include "game/persistence.hpp"
#include "game/revelar_letra.hpp"
#include "model/partida.hpp"
#include "model/reglas.hpp"
#include "support/game_harness.hpp"

namespace {

using pictolex::Pantalla;
using pictolex::Tecla;
using pictolex::reglas::kEsperaTrasSonido;
using pictolex::reglas::kFundido;
using test_support::catalogo_en_fila;
using test_support::GameHarness;

const std::vector<std::string> kNiveles = {"CAT", "HOUSE", "TREE"};
constexpr double kTrasUnBoton = GameHarness::kClic + kEsperaTrasSonido + kFundido + 0.1;

void celebrar(GameHarness& g) {
  ASSERT_TRUE(g.deletrear(g.partida().solucion()));
  g.run_for(GameHarness::kPalabraCorrecta + kEsperaTrasSonido + kFundido + 0.1);
}

struct Cima {
  const char* nombre;
  std::function<void(GameHarness&)> subir;  // brings this screen to the top
  Pantalla cima;
  bool atras_sigue;           // the back key's answer: false lets the game leave
  Pantalla tras_atras;        // on top once the back key has done its part
  Pantalla tras_aceptar;      // on top a button's press and fade after the accept key (play
                              // answers it while the menu fades in, as its button would)
  bool oye_letras;            // a letter key places a letter
  bool un_toque_llega_abajo;  // a press on the first letter button places it
};

const std::vector<Cima> kCimas = {
    {"the puzzle", [](GameHarness&) {}, Pantalla::juego, true, Pantalla::menu, Pantalla::juego,
     true, true},
    {"the puzzle with a photo enlarged",
     [](GameHarness& g) {
       g.press_down(g.juego().foto(2));
       g.session().stage().pointer_up({0, 0});
       ASSERT_TRUE(g.juego().foto_ampliada().visible());
     },
     Pantalla::juego, true, Pantalla::juego, Pantalla::juego, true, true},
    {"the menu at rest",
     [](GameHarness& g) {
       g.tap(g.juego().boton_atras());
       g.run_for(kFundido + 0.05);
     },
     Pantalla::menu, false, Pantalla::menu, Pantalla::juego, false, false},
    {"the menu fading in", [](GameHarness& g) { g.tap(g.juego().boton_atras()); }, Pantalla::menu,
     true, Pantalla::menu, Pantalla::juego, false, false},
    {"the reveal-letter offer", [](GameHarness& g) { g.tap(g.juego().boton_revelar_letra()); },
     Pantalla::oferta, true, Pantalla::juego, Pantalla::oferta, false, false},
    {"the not-enough-coins panel",
     [](GameHarness& g) { g.sin_monedas()._on_monedas_insuficientes(); }, Pantalla::sin_monedas,
     true, Pantalla::juego, Pantalla::sin_monedas, false, false},
    {"the level-complete panel", celebrar, Pantalla::panel, true, Pantalla::panel, Pantalla::juego,
     false, false},
    {"an interstitial",
     [](GameHarness& g) {
       ASSERT_EQ(g.ads.report("interstitial_loaded", {}), "");
       g.run_for(g.ajustes.periodo_intersticial + 0.1);
       celebrar(g);
     },
     Pantalla::anuncio, true, Pantalla::anuncio, Pantalla::anuncio, false, false},
};

TEST(PilaDePantallas, OnlyTheTopHearsTheKeysAndThePresses) {
  for (const Cima& c : kCimas) {
    SCOPED_TRACE(c.nombre);
    const auto subida = [&c](GameHarness& g) {
      c.subir(g);
      ASSERT_EQ(g.session().main().cima(), c.cima);
    };
    {
      GameHarness g(catalogo_en_fila(kNiveles));
      subida(g);
      const bool abierta = g.juego().foto_ampliada().visible();
      EXPECT_EQ(g.session().tecla_atras(), c.atras_sigue);
      EXPECT_EQ(g.session().main().cima(), c.tras_atras);
      if (abierta) {
        EXPECT_FALSE(g.juego().foto_ampliada().visible()) << "the photo closes first";
      }
    }
    {
      GameHarness g(catalogo_en_fila(kNiveles));
      subida(g);
      EXPECT_TRUE(g.session().tecla({Tecla::Tipo::aceptar}));
      g.run_for(kTrasUnBoton);
      EXPECT_EQ(g.session().main().cima(), c.tras_aceptar);
    }
    {
      GameHarness g(catalogo_en_fila(kNiveles));
      subida(g);
      const pictolex::Datos antes = g.data();
      EXPECT_TRUE(g.session().tecla({Tecla::Tipo::letra, g.partida().solucion()[0]}));
      EXPECT_EQ(g.data() != antes, c.oye_letras);
    }
    {
      GameHarness g(catalogo_en_fila(kNiveles));
      subida(g);
      const pictolex::Datos antes = g.data();
      g.tap(g.letra(0));
      EXPECT_EQ(g.data() != antes, c.un_toque_llega_abajo);
    }
  }
}

TEST(PilaDePantallas, ADialogThatGoesFirstLeavesTheOneAboveOnTop) {
  // The last level's panel goes only once the menu has faded in over it: the menu stays on top
  // throughout, and the puzzle comes back when it is played.
  GameHarness g(catalogo_en_fila({"CAT"}));
  celebrar(g);
  ASSERT_EQ(g.session().main().cima(), Pantalla::panel);
  g.tap(g.panel().boton_continuar());
  g.run_for(GameHarness::kClic + kEsperaTrasSonido + 0.05);
  EXPECT_TRUE(g.panel().visible());
  EXPECT_EQ(g.session().main().cima(), Pantalla::menu);
  g.run_for(kFundido);
  EXPECT_FALSE(g.panel().visible());
  EXPECT_EQ(g.session().main().cima(), Pantalla::menu);
  g.tap(g.menu().boton_jugar());
  g.run_for(kTrasUnBoton);
  EXPECT_EQ(g.session().main().cima(), Pantalla::juego);
}

}  // namespace
