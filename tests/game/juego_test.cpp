// The puzzle screen: level set-up, letters on offer, restore, and press-down routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/persistence.hpp"
#include "model/partida_datos.hpp"
#include "support/game_harness.hpp"

namespace {

using test_support::catalogo_en_fila;
using test_support::GameHarness;

std::string letras_de(const std::vector<std::string>& pool) {
  std::string s;
  for (const auto& l : pool) s += l;
  return s;
}

TEST(JuegoInicio, FirstStartStoresTheWholeLevelInOneSave) {
  GameHarness g(catalogo_en_fila({"CAT", "HOUSE"}));
  const auto& d = g.data();
  EXPECT_FALSE(d.primera_vez);
  EXPECT_EQ(d.nivel, 1);
  EXPECT_EQ(d.monedas, 400);
  ASSERT_EQ(d.photodata.size(), 2u);
  EXPECT_EQ(g.partida().solucion(), "CAT");
  // The defaults, then the first set-up: two saves in all.
  EXPECT_EQ(g.saves(), 2u);

  std::vector<std::string> sorted = d.ruta_fotos;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted,
            (std::vector<std::string>{"assets/fotos/_100_1.webp", "assets/fotos/_100_2.webp",
                                      "assets/fotos/_100_3.webp", "assets/fotos/_100_4.webp"}));
  std::vector<std::int64_t> revelar = d.indices_revelar;
  std::sort(revelar.begin(), revelar.end());
  EXPECT_EQ(revelar, (std::vector<std::int64_t>{0, 1, 2}));
  ASSERT_EQ(d.posibles_letras.size(), 12u);

  // The screen shows the record.
  EXPECT_EQ(g.juego().nivel().text(), "1");
  EXPECT_EQ(g.juego().monedas().text(), "400");
  ASSERT_EQ(g.casillas().size(), 3u);
  for (const auto* c : g.casillas()) {
    EXPECT_TRUE(c->esta_libre());
    EXPECT_FALSE(c->enabled());
  }
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(g.letra(i).l(), d.posibles_letras[i]);
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& f = g.juego().foto(i);
    EXPECT_EQ(f.ruta_foto, d.ruta_fotos[i]);
    // The credit follows the photo's number, wherever the shuffle put it.
    const char n = f.ruta_foto[f.ruta_foto.size() - 6];
    EXPECT_EQ(f.copyright, std::string("© Artist ") + n + " of CAT");
  }
}

TEST(JuegoInicio, DecoysAreDistinctAndFillTwelve) {
  struct Case {
    std::string answer;
    std::size_t decoys;
  };
  for (const Case& c : {Case{"CAT", 9}, Case{"ELEPHANT", 4}, Case{"BOOKKEEP", 4}, Case{"EYE", 9}}) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      GameHarness g(catalogo_en_fila({c.answer}), seed);
      const auto letras =
          pictolex::Partida::obtener_posibles_letras(c.answer, g.session().global().rng);
      ASSERT_EQ(letras.size(), 12u) << c.answer;
      // The answer's letters first, in order, then the decoys.
      EXPECT_EQ(letras_de({letras.begin(), letras.begin() + static_cast<long>(c.answer.size())}),
                c.answer);
      const std::set<std::string> decoys(letras.begin() + static_cast<long>(c.answer.size()),
                                         letras.end());
      EXPECT_EQ(decoys.size(), c.decoys) << c.answer << " seed " << seed;
      // The stored pool holds every answer letter at least as often as the answer does.
      std::map<char, int> need;
      for (const char l : c.answer) ++need[l];
      const std::string pool = letras_de(g.data().posibles_letras);
      for (const auto& [l, n] : need) {
        EXPECT_GE(std::count(pool.begin(), pool.end(), l), n) << c.answer << " " << l;
      }
    }
  }
}

TEST(JuegoInicio, LettersAndBoxesActAtThePressDown) {
  GameHarness g(catalogo_en_fila({"CAT"}));
  const int c = g.letra_visible('C');
  ASSERT_GE(c, 0);
  g.press_down(g.letra(static_cast<std::size_t>(c)));
  // Before any release the letter is already in the first box and saved.
  EXPECT_EQ(g.casillas()[0]->l(), "C");
  EXPECT_TRUE(g.letra(static_cast<std::size_t>(c)).esta_removida());
  EXPECT_EQ(g.saves(), 3u);
  g.session().stage().pointer_up({0, 0});

  g.press_down(*g.casillas()[0]);
  EXPECT_TRUE(g.casillas()[0]->esta_libre());
  EXPECT_FALSE(g.letra(static_cast<std::size_t>(c)).esta_removida());
  g.session().stage().pointer_up({0, 0});
}

TEST(JuegoRestaurar, AHalfPlayedLevelComesBackAsItWasLeft) {
  GameHarness g(catalogo_en_fila({"HOUSE", "CAT"}));
  // Place H and O, take the O back, place U in box 1 ... then mark box 4 as revealed in the
  // record, the way a bought letter leaves it.
  ASSERT_TRUE(g.deletrear("HO"));
  g.tap(*g.casillas()[1]);
  ASSERT_TRUE(g.deletrear("U"));
  pictolex::Datos d = g.data();
  const int e = g.letra_visible('E');
  ASSERT_GE(e, 0);
  d.letras_insertadas_en_casillas.push_back({4, "E", true, std::nullopt});
  d.letras_removidas_de_letras.push_back(e);
  d.indices_revelar.erase(std::find(d.indices_revelar.begin(), d.indices_revelar.end(), 4));
  g.poner_partida(pictolex::partida_de(d));
  const pictolex::Datos antes = d;
  const auto saves_antes = g.saves();
  g.sounds.clear();

  g.restart();
  EXPECT_TRUE(g.sounds.plays().empty()) << "a restore plays nothing";
  EXPECT_EQ(g.data(), antes);
  EXPECT_EQ(g.saves(), saves_antes) << "a restore saves nothing";
  const auto cajas = g.casillas();
  ASSERT_EQ(cajas.size(), 5u);
  EXPECT_EQ(cajas[0]->l(), "H");
  EXPECT_TRUE(cajas[0]->enabled());
  EXPECT_EQ(cajas[1]->l(), "U");
  EXPECT_TRUE(cajas[1]->enabled());
  EXPECT_TRUE(cajas[2]->esta_libre());
  EXPECT_FALSE(cajas[2]->enabled());
  EXPECT_TRUE(cajas[3]->esta_libre());
  EXPECT_TRUE(cajas[4]->tiene_letra_revelada());
  EXPECT_EQ(cajas[4]->l(), "E");
  EXPECT_FALSE(cajas[4]->enabled());
  EXPECT_EQ(cajas[4]->etiqueta().color(), engine::Color::hex("81c784"));
  for (std::size_t i = 0; i < 12; ++i) {
    const bool oculta = std::count(antes.letras_removidas_de_letras.begin(),
                                   antes.letras_removidas_de_letras.end(), i) > 0;
    EXPECT_EQ(g.letra(i).esta_removida(), oculta) << i;
    EXPECT_EQ(g.letra(i).opacity(), oculta ? 0.0f : 1.0f);
    EXPECT_EQ(g.letra(i).l(), antes.posibles_letras[i]);
  }
  // A placed box still gives its letter back to the very button it came from.
  const auto boton_u = *cajas[1]->indice_letra();
  g.tap(*cajas[1]);
  EXPECT_FALSE(g.letra(static_cast<std::size_t>(boton_u)).esta_removida());
}

}  // namespace
