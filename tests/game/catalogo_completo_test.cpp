// Plays the whole shipped catalog, level after level, through the start-over at level 1.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/persistence.hpp"
#include "model/catalogo.hpp"
#include "model/datos_cbor.hpp"
#include "support/game_harness.hpp"

namespace {

using test_support::GameHarness;

std::vector<pictolex::Entrada> catalogo_enviado() {
  std::ifstream in(std::string(PICTOLEX_SOURCE_ROOT) + "/assets/catalog.tsv");
  std::stringstream text;
  text << in.rdbuf();
  auto leido = pictolex::leer_catalogo(text.str());
  EXPECT_TRUE(leido.ok()) << leido.error;
  return leido.entradas;
}

TEST(CatalogoCompleto, EveryLevelIsSolvableAndEverySaveLoadsBackEqual) {
  const auto catalogo = catalogo_enviado();
  ASSERT_EQ(catalogo.size(), 1019u);
  const auto inicio = std::chrono::steady_clock::now();

  GameHarness g(catalogo, 2024);
  // Every save is read back from disk: its sealed bytes must be exactly the record in memory,
  // encoded. A full decode of the 1019-entry record is slow under the sanitizers, so it runs
  // on a sample of saves (the first ones, every 100th level, and the start-over).
  platform::SealedFile archivo(g.data_dir() / "data.dat", "Test1Pass2Wd",
                               platform::KdfCost::minimum());
  pictolex::DatosCbor codec;
  std::size_t comprobadas = 0;
  std::size_t decodificadas = 0;
  bool decodificar = true;
  g.al_guardar = [&] {
    const auto leido = archivo.read();
    ASSERT_EQ(leido.status, platform::ReadStatus::ok) << "save " << g.saves();
    ASSERT_EQ(leido.payload, codec.encode(g.data())) << "save " << g.saves();
    if (decodificar) {
      const auto datos = pictolex::DatosCbor::decode(leido.payload);
      ASSERT_TRUE(datos.datos.has_value()) << "save " << g.saves();
      ASSERT_EQ(*datos.datos, g.data());
      ++decodificadas;
    }
    ++comprobadas;
  };
  const auto primer_orden = g.data().photodata;
  for (std::size_t nivel = 1; nivel <= catalogo.size(); ++nivel) {
    ASSERT_EQ(g.data().nivel, static_cast<std::int64_t>(nivel));
    const std::string respuesta = g.partida().solucion();
    ASSERT_EQ(respuesta, primer_orden[nivel - 1].solution);
    ASSERT_EQ(g.casillas().size(), respuesta.size());
    decodificar = nivel <= 3 || nivel % 100 == 0 || nivel == catalogo.size();
    ASSERT_TRUE(g.deletrear(respuesta)) << "level " << nivel << " cannot spell " << respuesta;
    g.run_for(GameHarness::kPalabraCorrecta + 0.5 + 0.3);
    ASSERT_EQ(g.panel().solucion().text().size(), 2 * respuesta.size() - 1);
    g.tap(g.panel().boton_continuar());
    g.run_for(GameHarness::kClic + 0.5 + 0.3);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(g.data().nivel, 1);
  EXPECT_FALSE(g.data().photodata.same_block(primer_orden));
  EXPECT_EQ(g.data().monedas, 400 + 4 * static_cast<std::int64_t>(catalogo.size()));
  EXPECT_EQ(comprobadas, g.saves() - 2);  // all but the two start-up saves, made before the hook

  const auto segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  std::cout << "whole catalog: " << catalogo.size() << " levels, " << g.saves() << " saves ("
            << decodificadas << " decoded in full) in " << segundos << " s; peak memory "
            << uso.ru_maxrss / 1024 << " MiB\n";
}

}  // namespace
