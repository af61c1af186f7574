// A save file written by the game before its rules moved into the model: level 2 ("CAT") of
// a full level order, 404 coins, C placed in box 0 and A in box 1, written in the order A
// then C, box 2 empty; letter buttons 0 (A) and 1 (C) hidden, in that order.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/datos_cbor.hpp"
#include "model/partida_datos.hpp"
#include "platform/sealed_file.hpp"
#include "support/game_harness.hpp"

namespace {

using test_support::GameHarness;

const std::filesystem::path kGuardado =
    std::filesystem::path(PICTOLEX_TEST_DATA) / "guardado_anterior" / "data.dat";
constexpr const char* kPass = "Tv7qLm2Rx9Kp";  // the pass phrase it was sealed with

TEST(GuardadoAnterior, LoadsToTheSameScreen) {
  // The level order comes from the file; this catalog is never read on a restore.
  GameHarness g(test_support::catalogo_en_fila({"DOG"}), kGuardado, kPass);
  const pictolex::Datos d = g.data();
  ASSERT_FALSE(d.primera_vez);
  EXPECT_EQ(d.photodata.size(), 1019u);
  EXPECT_EQ(g.partida().solucion(), "CAT");
  EXPECT_EQ(g.juego().nivel().text(), "2");
  EXPECT_EQ(g.juego().monedas().text(), "404");

  const auto& cajas = g.casillas();
  ASSERT_EQ(cajas.size(), 3u);
  EXPECT_EQ(cajas[0]->l(), "C");
  EXPECT_EQ(cajas[0]->indice_letra(), 1u);
  EXPECT_TRUE(cajas[0]->enabled());
  EXPECT_EQ(cajas[1]->l(), "A");
  EXPECT_EQ(cajas[1]->indice_letra(), 0u);
  EXPECT_TRUE(cajas[1]->enabled());
  EXPECT_TRUE(cajas[2]->esta_libre());
  EXPECT_FALSE(cajas[2]->enabled());

  const std::string letras = "ACXQMWBTHJEP";
  for (std::size_t i = 0; i < letras.size(); ++i) {
    EXPECT_EQ(g.letra(i).l(), std::string(1, letras[i])) << i;
    EXPECT_EQ(g.letra(i).esta_removida(), i < 2) << i;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g.juego().foto(i).ruta_foto, d.ruta_fotos[i]);
    EXPECT_FALSE(g.juego().foto(i).copyright.empty());
  }
  EXPECT_EQ(d.ruta_fotos[0], "assets/fotos/_172_4.webp");

  // And it plays on: T completes the word.
  ASSERT_TRUE(g.deletrear("T"));
  EXPECT_TRUE(g.juego().bloqueado());
  EXPECT_EQ(g.data().nivel, 3);
  EXPECT_EQ(g.data().monedas, 408);
}

TEST(GuardadoAnterior, TheModelEncodesTheRecordByteForByteAsBefore) {
  platform::SealedFile file(kGuardado, kPass, platform::KdfCost::minimum());
  const auto leido = file.read();
  ASSERT_EQ(leido.status, platform::ReadStatus::ok);
  const auto decodificado = pictolex::DatosCbor::decode(leido.payload);
  ASSERT_TRUE(decodificado.datos) << decodificado.error;
  const pictolex::Datos vuelta = pictolex::a_datos(pictolex::partida_de(*decodificado.datos));
  EXPECT_EQ(vuelta, *decodificado.datos);
  pictolex::DatosCbor codec;
  EXPECT_EQ(codec.encode(vuelta), leido.payload);
}

}  // namespace
