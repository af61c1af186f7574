// The model alone: moves, reveals and the change of level, with every rule of the record
// checked after each step. This binary links the model and nothing of the toolkit or SDL.
#include "model/partida.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "game/datos_muestra.hpp"
#include "model/comprobar_datos.hpp"
#include "model/global.hpp"
#include "model/partida_datos.hpp"
#include "model/reglas.hpp"

namespace pictolex {
namespace {

// The record is whole and the model survives the trip through it unchanged.
void comprobar(const Partida& p) {
  const Datos d = a_datos(p);
  ASSERT_EQ(comprobar_datos(d), "");
  ASSERT_EQ(partida_de(d), p) << "model -> record -> model must be the identity";
}

// A level of this answer with exactly these letters on the buttons, revealing these
// positions first and then the others in order.
Partida armar(const std::string& solucion, const std::string& letras,
              std::vector<std::int64_t> revelar) {
  for (std::int64_t p = 0; p < static_cast<std::int64_t>(solucion.size()); ++p) {
    if (std::find(revelar.begin(), revelar.end(), p) == revelar.end()) revelar.push_back(p);
  }
  Datos d;
  d.primera_vez = false;
  d.photodata = Photodata({muestra::entrada(100, 1, solucion), muestra::entrada(101, 2, "DOG")});
  d.ruta_fotos = {ruta_foto(100, 2), ruta_foto(100, 4), ruta_foto(100, 1), ruta_foto(100, 3)};
  d.indices_revelar = std::move(revelar);
  for (const char c : letras) d.posibles_letras.emplace_back(1, c);
  const Partida p = partida_de(d);
  EXPECT_EQ(comprobar_datos(d), "");
  return p;
}

// The first shown button carrying l.
std::size_t boton(const Partida& p, char l) {
  for (std::size_t i = 0; i < reglas::kLetras; ++i) {
    if (!p.letra_oculta(i) && p.letras()[i] == std::string(1, l)) return i;
  }
  ADD_FAILURE() << "no shown button carries " << l;
  return 0;
}

// The boxes as a string, '_' for an empty one and lower case for a revealed one.
std::string tablero(const Partida& p) {
  std::string out;
  for (const Hueco& h : p.casillas()) {
    if (h.estado == Hueco::Estado::libre) {
      out += '_';
    } else {
      out += h.estado == Hueco::Estado::revelada ? static_cast<char>(h.l[0] - 'A' + 'a') : h.l[0];
    }
  }
  return out;
}

std::string hidden(const Partida& p) {
  std::string out;
  for (std::size_t i = 0; i < reglas::kLetras; ++i) out += p.letra_oculta(i) ? '1' : '0';
  return out;
}

// One row of play: steps "+X" (press the first shown button carrying X), "#i" (press button
// i), "-p" (press box p), "R" (reveal), "S" (restart through the record). After each step the
// rules are checked; `resultados` names each step's outcome: p placed, d given back, n
// nothing, x wrong word, c solved, r revealed, R revealed and solved, s restarted.
struct Caso {
  const char* nombre;
  const char* solucion;
  const char* letras;
  std::vector<std::int64_t> revelar;
  const char* pasos;
  const char* resultados;
  const char* final;  // the boxes afterwards
};

char resultado(const Jugada& j) {
  switch (j.tipo) {
    case Jugada::Tipo::nada:
      return 'n';
    case Jugada::Tipo::letra_devuelta:
      return 'd';
    case Jugada::Tipo::letra_puesta:
      return j.palabra == Palabra::correcta ? 'c' : j.palabra == Palabra::incorrecta ? 'x' : 'p';
  }
  return '?';
}

class Jugadas : public testing::TestWithParam<Caso> {};

TEST_P(Jugadas, EachStepKeepsTheRules) {
  const Caso& c = GetParam();
  Partida p = armar(c.solucion, c.letras, c.revelar);
  std::istringstream pasos(c.pasos);
  std::string obtenido;
  for (std::string paso; pasos >> paso;) {
    switch (paso[0]) {
      case '+':
        obtenido += resultado(p.tocar_letra(boton(p, paso[1])));
        break;
      case '#':
        obtenido += resultado(p.tocar_letra(std::stoul(paso.substr(1))));
        break;
      case '-':
        obtenido += resultado(p.tocar_casilla(std::stoul(paso.substr(1))));
        break;
      case 'R': {
        const auto r = p.revelar_letra();
        obtenido += !r ? 'n' : r->resuelta ? 'R' : 'r';
        break;
      }
      case 'S':
        p = partida_de(a_datos(p));
        obtenido += 's';
        break;
    }
    comprobar(p);
  }
  EXPECT_EQ(obtenido, c.resultados);
  EXPECT_EQ(tablero(p), c.final);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Jugadas,
    testing::Values(
        Caso{"placing_fills_boxes_in_order",
             "HOUSE",
             "HOUSEABCDFGI",
             {},
             "+H +O +U",
             "ppp",
             "HOU__"},
        Caso{"an_emptied_box_is_filled_first",
             "HOUSE",
             "HOUSEABCDFGI",
             {},
             "+H +O +U -0 +S",
             "pppdp",
             "SOU__"},
        Caso{"the_right_word_solves", "CAT", "CATBDEFGHIJK", {}, "+C +A +T", "ppc", "CAT"},
        Caso{"a_wrong_word_stays", "CAT", "CATBDEFGHIJK", {}, "+A +C +T", "ppx", "ACT"},
        Caso{"full_boxes_take_no_letter", "CAT", "CATBDEFGHIJK", {}, "+A +C +T +B", "ppxn", "ACT"},
        Caso{"a_hidden_button_does_nothing", "CAT", "CATBDEFGHIJK", {}, "#0 #0", "pn", "C__"},
        Caso{"an_empty_box_does_nothing", "CAT", "CATBDEFGHIJK", {}, "-0 +C -1", "npn", "C__"},
        Caso{"a_restart_keeps_the_level",
             "HOUSE",
             "HOUSEABCDFGI",
             {2, 0, 1, 3, 4},
             "+H +O -0 +A +U S R",
             "ppdppsr",
             "AOu__"},
        // Reveals.
        Caso{"reveal_into_an_empty_box", "CAT", "CATBDEFGHIJK", {1}, "R", "r", "_a_"},
        Caso{"reveal_over_the_right_letter", "CAT", "CATBDEFGHIJK", {0}, "+C R", "pr", "c__"},
        Caso{"reveal_over_a_wrong_letter", "CAT", "CATBDEFGHIJK", {0}, "+A R", "pr", "c__"},
        Caso{"reveal_takes_from_a_right_box_before_a_later_wrong_one",
             "TOT",
             "TOTABCDEFGHI",
             {2},
             "+T +T R",
             "ppr",
             "_Tt"},
        Caso{"a_reveal_that_completes_the_word_solves",
             "CAT",
             "CATBDEFGHIJK",
             {2, 0, 1},
             "+C +A R",
             "ppR",
             "CAt"},
        Caso{"a_reveal_that_completes_a_wrong_word_does_not",
             "CAT",
             "CATBDEFGHIJK",
             {2, 0, 1},
             "+A +C R",
             "ppr",
             "ACt"},
        Caso{"the_next_reveal_is_the_same_after_a_restart",
             "HOUSE",
             "HOUSEABCDFGI",
             {3, 1, 4, 0, 2},
             "R S R",
             "rsr",
             "_o_s_"},
        Caso{"revealing_every_letter_solves",
             "HOUSE",
             "HOUSEABCDFGI",
             {3, 1, 4, 0, 2},
             "R R R R R R",
             "rrrrRn",
             "house"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Jugada, ABoxGivesItsLetterBackToTheVeryButtonItCameFrom) {
  Partida p = armar("EERIE", "EEERIABCDFGH", {});
  const Jugada primera = p.tocar_letra(1);
  const Jugada segunda = p.tocar_letra(0);
  EXPECT_EQ(primera.casilla, 0u);
  EXPECT_EQ(segunda.casilla, 1u);
  const Jugada vuelta = p.tocar_casilla(0);
  EXPECT_EQ(vuelta.tipo, Jugada::Tipo::letra_devuelta);
  EXPECT_EQ(vuelta.letra, 1u);
  EXPECT_EQ(hidden(p), "100000000000");
  comprobar(p);
}

TEST(Revelar, WhatEachCaseDoesToTheLetters) {
  {  // Into an empty box: the first shown button with the letter, though A is placed elsewhere.
    Partida p = armar("ABA", "AABCDEFGHIJK", {2});
    p.tocar_letra(0);  // A into box 0
    const auto r = p.revelar_letra();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->casilla, 2u);
    EXPECT_EQ(r->letra_tomada, 1u);
    EXPECT_FALSE(r->letra_devuelta);
    EXPECT_EQ(hidden(p), "110000000000");
    comprobar(p);
  }
  {  // Over the right letter: the pool is untouched.
    Partida p = armar("CAT", "CATBDEFGHIJK", {0});
    p.tocar_letra(0);
    const auto r = p.revelar_letra();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->letra_tomada || r->letra_devuelta || r->casilla_vaciada);
    EXPECT_EQ(hidden(p), "100000000000");
    EXPECT_FALSE(r->resuelta);
    comprobar(p);
  }
  {  // Over a wrong letter: its button comes back, then one is taken for the revealed letter.
    Partida p = armar("CAT", "CATBDEFGHIJK", {0});
    p.tocar_letra(1);  // A into box 0
    const auto r = p.revelar_letra();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->letra_devuelta, 1u);
    EXPECT_EQ(r->letra_tomada, 0u);
    EXPECT_EQ(hidden(p), "100000000000");
    comprobar(p);
  }
  {  // Every T in use: box 0 (right) gives it up before box 1 (wrong); its button stays hidden.
    Partida p = armar("TOT", "TOTABCDEFGHI", {2});
    p.tocar_letra(0);
    p.tocar_letra(2);
    const auto r = p.revelar_letra();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->casilla_vaciada, 0u);
    EXPECT_FALSE(r->letra_tomada);
    EXPECT_EQ(hidden(p), "101000000000");
    comprobar(p);
  }
}

// ---- The change of level -------------------------------------------------------------------

Global global_de(const std::vector<std::string>& respuestas, std::uint64_t semilla) {
  std::vector<Entrada> catalogo;
  for (std::size_t i = 0; i < respuestas.size(); ++i) {
    catalogo.push_back(muestra::entrada(static_cast<std::int64_t>(200 + i),
                                        static_cast<std::int64_t>(i + 1), respuestas[i]));
  }
  return Global(
      std::move(catalogo), [] { return std::uint64_t{0}; }, semilla);
}

void spell(Partida& p) {
  for (const char c : p.solucion()) p.tocar_letra(boton(p, c));
}

TEST(CambioDeNivel, MovesOnWithTheRewardAndAFreshBoard) {
  Global global = global_de({"CAT", "HOUSE", "TREE"}, 5);
  Partida p;
  p.inicializar(global);
  comprobar(p);
  EXPECT_FALSE(p.primera_vez());
  EXPECT_EQ(p.solucion(), "CAT");
  spell(p);
  const Photodata orden = p.photodata();
  EXPECT_EQ(p.pasar_de_nivel(global), "CAT");
  comprobar(p);
  EXPECT_EQ(p.nivel(), 2);
  EXPECT_EQ(p.monedas(), reglas::kMonedasIniciales + reglas::kRecompensa);
  EXPECT_EQ(tablero(p), "_____");
  EXPECT_EQ(hidden(p), "000000000000");
  EXPECT_TRUE(p.photodata().same_block(orden));

  spell(p);
  EXPECT_EQ(p.pasar_de_nivel(global), "HOUSE");
  spell(p);
  // After the last level: level 1 of a new order, the coins carried over.
  EXPECT_EQ(p.pasar_de_nivel(global), "TREE");
  comprobar(p);
  EXPECT_EQ(p.nivel(), 1);
  EXPECT_FALSE(p.photodata().same_block(orden));
  EXPECT_EQ(p.monedas(), reglas::kMonedasIniciales + 3 * reglas::kRecompensa);
}

TEST(Monedas, ALetterIsPaidOnlyWithEnoughCoins) {
  for (const std::int64_t monedas : {std::int64_t{0}, reglas::kPrecioLetra - 1,
                                     reglas::kPrecioLetra, reglas::kMonedasIniciales}) {
    Datos d = muestra::en_juego();
    d.monedas = monedas;
    Partida p = partida_de(d);
    const bool pagada = p.comprar_letra().has_value();
    EXPECT_EQ(pagada, monedas >= reglas::kPrecioLetra) << monedas;
    EXPECT_EQ(p.monedas(), pagada ? monedas - reglas::kPrecioLetra : monedas) << monedas;
    // The payment and the reveal come together, or neither does.
    EXPECT_EQ(p.indices_revelar().size() + (pagada ? 1 : 0), d.indices_revelar.size()) << monedas;
  }
}

// ---- Random play ---------------------------------------------------------------------------

TEST(PartidaAlAzar, RandomPressesRevealsAndRestartsKeepEveryRule) {
  const std::vector<std::string> respuestas = {"CAT", "EERIE", "BOOKKEEP", "TOT", "HOUSE"};
  for (std::uint64_t semilla = 1; semilla <= 40; ++semilla) {
    Global global = global_de(respuestas, semilla);
    Random azar([] { return std::uint64_t{0}; }, semilla * 7919);
    Partida p;
    p.inicializar(global);
    for (int paso = 0; paso < 400; ++paso) {
      const auto tirada = azar.below(100);
      if (tirada < 45) {
        p.tocar_letra(azar.below(reglas::kLetras));
      } else if (tirada < 80) {
        p.tocar_casilla(azar.below(p.casillas().size() + 1));
      } else if (tirada < 90) {
        if (!p.comprar_letra()) p.revelar_letra();
      } else {
        p = partida_de(a_datos(p));
      }
      if (p.palabra_ingresada() == p.solucion()) p.pasar_de_nivel(global);
      ASSERT_NO_FATAL_FAILURE(comprobar(p)) << "seed " << semilla << " step " << paso;
    }
  }
}

}  // namespace
}  // namespace pictolex
