#include "model/comprobar_datos.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "game/datos_muestra.hpp"
#include "model/datos_cbor.hpp"
#include "model/reglas.hpp"
#include "support/game_harness.hpp"

namespace pictolex {
namespace {

// A stored record that a pass-phrase holder could seal: every value the game indexes with or
// adds to must be checked, before the first set-up as after it.
struct Caso {
  const char* caso;
  std::function<void(Datos&)> cambiar;
  const char* regla;  // part of the refusal; empty when the record is whole
};

void PrintTo(const Caso& c, std::ostream* os) {
  *os << c.caso;
}

Datos antes_de_empezar() {
  Datos d;  // the defaults, as the first start stores them
  d.monedas = 120;
  return d;
}

const Caso kCasos[] = {
    {"fresh_record", [](Datos&) {}, ""},
    {"fresh_nivel_0", [](Datos& d) { d.nivel = 0; }, "\"nivel\" must be 1"},
    {"fresh_nivel_5000", [](Datos& d) { d.nivel = 5000; }, "\"nivel\" must be 1"},
    {"fresh_four_photos", [](Datos& d) { d.ruta_fotos = muestra::en_juego().ruta_fotos; },
     "\"ruta_fotos\" must be empty"},
    {"fresh_filled_box",
     [](Datos& d) {
       d.letras_insertadas_en_casillas = {{0, "H", true, std::nullopt}};
       d.letras_removidas_de_letras = {2};
     },
     "no box may be filled"},
    {"fresh_coins_past_bound",
     [](Datos& d) { d.monedas = std::numeric_limits<std::int64_t>::max(); },
     "\"monedas\" 9223372036854775807 must lie between 0 and 1000000000"},
    {"fresh_negative_coins", [](Datos& d) { d.monedas = -5; }, "must lie between 0"},
    {"fresh_coins_at_bound", [](Datos& d) { d.monedas = reglas::kMonedasMaximas; }, ""},
    {"fresh_any_stored_order", [](Datos& d) { d.photodata = muestra::orden(); },
     ""},  // the first set-up draws a new one
};

class ComprobarDatos : public testing::TestWithParam<Caso> {};

TEST_P(ComprobarDatos, ARecordBeforeTheFirstSetUp) {
  Datos d = antes_de_empezar();
  GetParam().cambiar(d);
  const std::string error = comprobar_datos(d);
  if (std::string(GetParam().regla).empty()) {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find(GetParam().regla), std::string::npos) << error;
  }
  // The decoder applies the same rules.
  EXPECT_EQ(DatosCbor::decode(DatosCbor().encode(d)).error, error);
}

INSTANTIATE_TEST_SUITE_P(Todos, ComprobarDatos, testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.caso); });

TEST(ComprobarDatosEnJuego, BoundsTheCoinsAndThePhotoIdsOfALevelInPlay) {
  Datos d = muestra::en_juego();
  EXPECT_EQ(comprobar_datos(d), "");
  d.monedas = reglas::kMonedasMaximas + 1;
  EXPECT_NE(comprobar_datos(d).find("\"monedas\""), std::string::npos);
  d = muestra::en_juego();
  d.monedas = -1;
  EXPECT_NE(comprobar_datos(d).find("\"monedas\""), std::string::npos);
  d = muestra::en_juego();
  auto entradas = d.photodata.entries();
  entradas[0].id = -12;
  d.photodata = Photodata(entradas);
  EXPECT_EQ(comprobar_datos(d), "\"photodata\"[0]: \"id\" must not be negative");
}

TEST(Reglas, APayoutStopsAtTheBoundTheCheckKeeps) {
  EXPECT_EQ(reglas::con_pago(400, reglas::kRecompensa), 404);
  EXPECT_EQ(reglas::con_pago(reglas::kMonedasMaximas - 2, reglas::kRecompensa),
            reglas::kMonedasMaximas);
  EXPECT_EQ(reglas::con_pago(reglas::kMonedasMaximas, reglas::kRecompensa),
            reglas::kMonedasMaximas);
}

// The crash this guards against: a sealed record with "primera_vez" true and a level far past
// the order made the first set-up read past the level order at every start.
TEST(ComprobarDatosArranque, ARecordTheGameCannotUseIsSetAsideAndTheGameStartsAfresh) {
  for (const std::int64_t nivel : {0, 5000}) {
    test_support::GameHarness g(test_support::catalogo_en_fila({"CAT", "HOUSE"}));
    Datos d;
    d.nivel = nivel;
    d.monedas = 9;
    {
      platform::SealedFile f(g.data_dir() / "data.dat", "Test1Pass2Wd",
                             platform::KdfCost::minimum());
      ASSERT_TRUE(f.write(DatosCbor().encode(d)));
    }
    g.restart();
    EXPECT_EQ(g.data().nivel, 1);
    EXPECT_EQ(g.data().monedas, 400);
    EXPECT_EQ(g.data().ruta_fotos.size(), 4u);
    EXPECT_TRUE(std::filesystem::exists(g.data_dir() / "data.dat.unreadable"));
  }
}

// Paid at the bound, a solved level keeps the purse there, so the next start still reads it.
TEST(ComprobarDatosArranque, ASolvedLevelAtTheCoinBoundKeepsTheSaveReadable) {
  test_support::GameHarness g(test_support::catalogo_en_fila({"CAT", "HOUSE", "TREE"}));
  Datos d = g.data();
  d.monedas = reglas::kMonedasMaximas - 1;
  {
    platform::SealedFile f(g.data_dir() / "data.dat", "Test1Pass2Wd", platform::KdfCost::minimum());
    ASSERT_TRUE(f.write(DatosCbor().encode(d)));
  }
  g.restart();
  ASSERT_EQ(g.data().monedas, reglas::kMonedasMaximas - 1);
  g.resolver_y_continuar();
  EXPECT_EQ(g.data().monedas, reglas::kMonedasMaximas);
  g.restart();
  EXPECT_EQ(g.data().monedas, reglas::kMonedasMaximas);
  EXPECT_EQ(g.data().nivel, 2);
}

}  // namespace
}  // namespace pictolex
