/*
 * Checks how Global arranges the puzzles and photos of a game, and how leer_catalogo reads the
 * catalog text they come from. The Global tests draw orders and photo lists from a fixed seed and
 * look at what must stay (pools at their levels, whole entries) and what must vary (the places
 * within a pool, the photo slots). The catalog tests feed in small texts built by linea and expect
 * either the entries or an error naming the line and the rule. The last test runs the same reader
 * over the catalog file in the source tree.
 */
#include "model/global.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/datos_muestra.hpp"
#include "model/catalogo.hpp"

namespace pictolex {
namespace {

// Shaped like the shipped catalog's start: pools of 1, 8, 1, 13 and 1 puzzles.
std::vector<Entrada> catalogo_pequeno() {
  // Ids run from 100 to 123 in catalog order, 24 puzzles in all. Pool 2 takes indices 1 to 8, pool
  // 3 index 9, pool 4 indices 10 to 22 and pool 5 index 23; the tests below rely on these places.
  std::vector<Entrada> c;
  std::int64_t id = 100;
  const int tamanos[] = {1, 8, 1, 13, 1};
  for (int pool = 1; pool <= 5; ++pool) {
    for (int i = 0; i < tamanos[pool - 1]; ++i) c.push_back(muestra::entrada(id++, pool, "WORD"));
  }
  return c;
}

// The function argument returns a constant and the seed is given, so a test draws the same results
// on each run.
Global global_con(std::vector<Entrada> catalogo, std::uint64_t semilla) {
  return Global(
      std::move(catalogo), [] { return 0u; }, semilla);
}

// Takes the n ids from index desde on. The range must lie inside the list, since the indexing is
// not checked.
std::vector<std::int64_t> ids(const std::vector<Entrada>& es, std::size_t desde, std::size_t n) {
  std::vector<std::int64_t> out;
  for (std::size_t i = desde; i < desde + n; ++i) out.push_back(es[i].id);
  return out;
}

TEST(Global, OrdersByPoolAlone) {
  // The lower pool has the higher id, so a comparison by id would fail here. Two entries of one
  // pool must compare as not less, as a strict order for sorting requires.
  const auto a = muestra::entrada(50, 1, "CAT");
  const auto b = muestra::entrada(10, 2, "DOG");
  EXPECT_TRUE(Global::orden_ascendente(a, b));
  EXPECT_FALSE(Global::orden_ascendente(b, a));
  EXPECT_FALSE(Global::orden_ascendente(a, muestra::entrada(60, 1, "COW")));
}

TEST(Global, TheLevelOrderKeepsEveryPoolAtItsLevels) {
  const auto catalogo = catalogo_pequeno();
  Global g = global_con(catalogo, 7);
  const Photodata orden = g.nuevo_orden();
  ASSERT_EQ(orden.size(), catalogo.size());
  EXPECT_EQ(orden[0], catalogo[0]);                              // level 1: pool 1's puzzle
  // Level n is index n - 1, so levels 2 to 9 are indices 1 to 8. The shuffled ids are sorted
  // before comparing, since only their membership is fixed.
  std::vector<std::int64_t> pool2 = ids(orden.entries(), 1, 8);  // levels 2 to 9
  std::sort(pool2.begin(), pool2.end());
  EXPECT_EQ(pool2, ids(catalogo, 1, 8));
  EXPECT_EQ(orden[9], catalogo[9]);    // level 10: pool 3's puzzle
  EXPECT_EQ(orden[23], catalogo[23]);  // the last level: pool 5's
  // Both lists are copies, so sorting them by id leaves the order itself untouched for the last
  // check.
  auto todos = orden.entries();
  auto esperados = catalogo;
  const auto por_id = [](const Entrada& a, const Entrada& b) { return a.id < b.id; };
  std::sort(todos.begin(), todos.end(), por_id);
  std::sort(esperados.begin(), esperados.end(), por_id);
  EXPECT_EQ(todos, esperados);  // every entry once, copied whole
  EXPECT_TRUE(
      std::is_sorted(orden.entries().begin(), orden.entries().end(), Global::orden_ascendente));
}

TEST(Global, TwoOrdersKeepThePoolsButDifferWithinThem) {
  Global g = global_con(catalogo_pequeno(), 7);
  const Photodata primero = g.nuevo_orden();
  const Photodata segundo = g.nuevo_orden();
  ASSERT_EQ(primero.size(), segundo.size());
  for (std::size_t i = 0; i < primero.size(); ++i) {
    EXPECT_EQ(primero[i].pool_id, segundo[i].pool_id) << "level " << i + 1;
  }
  // Indices 1 to 8 are pool 2 and 10 to 22 are pool 4, the only pools with more than one puzzle.
  // Eight puzzles have 40320 arrangements, so a repeat by chance is very unlikely, and with a
  // fixed seed the outcome does not change between runs.
  EXPECT_NE(ids(primero.entries(), 1, 8), ids(segundo.entries(), 1, 8));
  EXPECT_NE(ids(primero.entries(), 10, 13), ids(segundo.entries(), 10, 13));
  // The second order must stand in a block of its own, so that making it cannot alter the first.
  EXPECT_FALSE(primero.same_block(segundo));
}

TEST(Global, AFixedSeedRepeatsTheOrder) {
  // Two separate objects, because a second call on one object would continue its random sequence
  // instead of starting it again.
  Global a = global_con(catalogo_pequeno(), 99);
  Global b = global_con(catalogo_pequeno(), 99);
  EXPECT_EQ(a.nuevo_orden(), b.nuevo_orden());
}

// A cheap uniformity check: over 6000 orders of a three-puzzle pool, each of its six
// arrangements should come about 1000 times (chi-square under the 0.1% bound, 5 degrees).
TEST(Global, ThePuzzlesOfAPoolComeInUniformlyRandomOrder) {
  std::vector<Entrada> catalogo = {muestra::entrada(1, 1, "CAT"), muestra::entrada(2, 2, "DOG"),
                                   muestra::entrada(3, 2, "COW"), muestra::entrada(4, 2, "PIG"),
                                   muestra::entrada(5, 3, "OWL")};
  Global g = global_con(catalogo, 2024);
  std::map<std::vector<std::int64_t>, int> veces;
  constexpr int kVeces = 6000;
  for (int i = 0; i < kVeces; ++i) {
    const Photodata orden = g.nuevo_orden();
    ASSERT_EQ(orden[0].id, 1);
    ASSERT_EQ(orden[4].id, 5);
    // Levels 2 to 4 are the three puzzles of pool 2, so their ids in order identify the
    // arrangement.
    ++veces[ids(orden.entries(), 1, 3)];
  }
  // Must come before the sum, which visits only the arrangements that were seen: one that never
  // came would add 1000 to chi-square but would be left out.
  ASSERT_EQ(veces.size(), 6u);
  double chi2 = 0;
  // Each arrangement adds its squared distance from 1000, divided by 1000: 1030 or 970 occurrences
  // add 0.9 each.
  for (const auto& [orden, n] : veces) chi2 += (n - 1000.0) * (n - 1000.0) / 1000.0;
  EXPECT_LT(chi2, 20.52);
}

TEST(Global, ThePhotoListHoldsTheFourPhotosInEveryOrder) {
  // An empty catalog will do, since the photo list is made from the entry passed in.
  Global g = global_con({}, 5);
  const auto e = muestra::entrada(301, 1, "CAT");
  std::map<std::vector<std::string>, int> veces;
  for (int i = 0; i < 2400; ++i) {
    auto lista = g.lista_de_fotos(e);
    // Counted before the sort below, which would turn every arrangement into the same key.
    ++veces[lista];
    std::sort(lista.begin(), lista.end());
    ASSERT_EQ(lista,
              (std::vector<std::string>{"assets/fotos/_301_1.webp", "assets/fotos/_301_2.webp",
                                        "assets/fotos/_301_3.webp", "assets/fotos/_301_4.webp"}));
  }
  // Four photos have 4! = 24 arrangements, and 2400 draws give about 100 of each with a spread
  // near 10, so the bound of 50 leaves wide room.
  EXPECT_EQ(veces.size(), 24u);
  for (const auto& [lista, n] : veces) EXPECT_GT(n, 50);  // about 100 each
}

TEST(Global, ACreditFollowsItsPhotoWhereverTheShuffleSendsIt) {
  Global g = global_con({}, 11);
  Entrada e{2156, 1, "CAR", {"\xC2\xA9 uno", "\xC2\xA9 dos", "\xC2\xA9 tres", "\xC2\xA9 cuatro"}};
  std::set<std::size_t> lugares;
  for (int i = 0; i < 200; ++i) {
    const auto lista = g.lista_de_fotos(e);
    for (std::size_t slot = 0; slot < lista.size(); ++slot) {
      if (lista[slot] == "assets/fotos/_2156_3.webp") {
        lugares.insert(slot);
        EXPECT_EQ(Global::credito(lista[slot], e), "\xC2\xA9 tres");
      }
    }
  }
  EXPECT_EQ(lugares.size(), 4u);  // photo 3 was seen in every slot
  EXPECT_EQ(Global::credito("assets/fotos/_2156_1.webp", e), "\xC2\xA9 uno");
  EXPECT_EQ(Global::credito("assets/fotos/_2156_4.webp", e), "\xC2\xA9 cuatro");
}

TEST(Global, APathNotOfThePhotoFormHasNoCredit) {
  const auto e = muestra::entrada(12, 1, "CAT");
  // Covers paths too short to hold a photo number, numbers outside 1 to 4, a letter in place of
  // the number, and endings that differ in text or in case.
  for (const char* ruta :
       {"", "webp", ".webp", "2.webp_", "assets/fotos/_12_0.webp", "assets/fotos/_12_5.webp",
        "assets/fotos/_12_x.webp", "assets/fotos/_12_2.png", "assets/fotos/_12_2.WEBP"}) {
    EXPECT_EQ(Global::credito(ruta, e), "") << ruta;
  }
}

// The catalog's text form.
const char* const kCreditos = "\t\xC2\xA9 A\t\xC2\xA9 B\t\xC2\xA9 C\t\xC2\xA9 D";

// The credits bring their own leading tabs, so the default gives seven fields: id, pool, answer
// and four credits. All parts are text, so a test can put in a malformed number.
std::string linea(const std::string& id, const std::string& pool, const std::string& sol,
                  const std::string& creditos = kCreditos) {
  return id + "\t" + pool + "\t" + sol + creditos + "\n";
}

TEST(Catalogo, ReadsEntriesSkippingCommentsAndBlankLines) {
  // The byte order mark stands before the first "#", so it must be dropped for that line to count
  // as a comment. Two lines end in a carriage return and newline, and id 7 follows 12, which is
  // allowed because ids need not rise.
  const std::string texto = "\xEF\xBB\xBF# id\tpoolId\tsolution\n" + linea("12", "1", "CAR") +
                            "\n   \n" + "# a comment\r\n" + linea("7", "2", "DOG") + "13\t2\tOWL" +
                            kCreditos + "\r\n" + linea("3596", "3", "ABCDEFGH");
  const auto r = leer_catalogo(texto);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.entradas.size(), 4u);
  EXPECT_EQ(r.entradas[0],
            (Entrada{12, 1, "CAR", {"\xC2\xA9 A", "\xC2\xA9 B", "\xC2\xA9 C", "\xC2\xA9 D"}}));
  EXPECT_EQ(r.entradas[1].id, 7);
  EXPECT_EQ(r.entradas[2].id, 13);
  EXPECT_EQ(r.entradas[2].copyright[3], "\xC2\xA9 D");  // no carriage return kept
  EXPECT_EQ(r.entradas[3].pool_id, 3);
  EXPECT_EQ(r.entradas[3].solution, "ABCDEFGH");
  // A credit line repeated over the catalog is held once.
  EXPECT_TRUE(r.entradas[3].copyright[1].mismo_bloque(r.entradas[0].copyright[1]));
  EXPECT_FALSE(r.entradas[3].copyright[1].mismo_bloque(r.entradas[3].copyright[2]));
}

TEST(Catalogo, ACreditOf38CharactersIsAllowedAndCountedInCodePoints) {
  // The sign takes two bytes, so this line is at the limit in characters but over it in bytes; a
  // limit counted in bytes would refuse it.
  const std::string largo = "\xC2\xA9 " + std::string(36, 'x');  // 38 code points, 39 bytes
  const std::string c = "\t" + largo + "\t" + largo + "\t" + largo + "\t\xC2\xA9 \xC3\xA9t\xC3\xA9";
  const auto r = leer_catalogo(linea("1", "1", "CAT", c));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.entradas[0].copyright[0], largo);
}

struct ErrorCatalogo {
  const char* caso;
  std::string texto;
  std::string error;
};

// Makes GoogleTest print the case name and not the bytes of the struct.
void PrintTo(const ErrorCatalogo& e, std::ostream* os) {
  *os << e.caso;
}

class CatalogoErroneo : public testing::TestWithParam<ErrorCatalogo> {};

TEST_P(CatalogoErroneo, NamesTheEntryAndTheRule) {
  const auto r = leer_catalogo(GetParam().texto);
  EXPECT_FALSE(r.ok());
  // A catalog with one bad line yields no entries at all, so a caller never gets the part read
  // before it.
  EXPECT_TRUE(r.entradas.empty());
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

const std::string kBase = "# header\n" + linea("10", "1", "CAR") + linea("11", "2", "DOG");
// One character past the limit: the sign, a space and 37 letters make 39.
const std::string k39 = "\xC2\xA9 " + std::string(37, 'x');

// Messages about an unreadable id give only the line, while later ones add the id as well. The
// double tab case shows that an empty field counts: it makes eight fields, not seven.
INSTANTIATE_TEST_SUITE_P(
    Reglas, CatalogoErroneo,
    testing::Values(
        ErrorCatalogo{"empty", "# only a comment\n\n", "catalog has no entries"},
        ErrorCatalogo{"six_fields", kBase + "14\t2\tCAT\t\xC2\xA9 A\t\xC2\xA9 B\t\xC2\xA9 C\n",
                      "catalog line 4 (id 14): expected 7 TAB-separated fields"},
        ErrorCatalogo{"eight_fields",
                      kBase + linea("14", "2", "CAT", std::string(kCreditos) + "\tx"),
                      "catalog line 4 (id 14): expected 7 TAB-separated fields"},
        ErrorCatalogo{"double_tab", kBase + "14\t\t2\tCAT" + kCreditos + "\n",
                      "catalog line 4 (id 14): expected 7"},
        ErrorCatalogo{"id_not_a_number", kBase + linea("1x4", "2", "CAT"),
                      "catalog line 4: id \"1x4\" must be a whole number"},
        ErrorCatalogo{"id_negative", kBase + linea("-4", "2", "CAT"),
                      "catalog line 4: id \"-4\" must be a whole number"},
        ErrorCatalogo{"id_repeated", kBase + linea("10", "2", "CAT"),
                      "catalog line 4 (id 10): id 10 is used by an earlier entry"},
        ErrorCatalogo{"pool_not_a_number", kBase + linea("14", "two", "CAT"),
                      "catalog line 4 (id 14): poolId \"two\" must be a whole number"},
        ErrorCatalogo{"first_pool_not_1", linea("10", "2", "CAR"),
                      "catalog line 1 (id 10): the first pool must be pool 1, not 2"},
        ErrorCatalogo{"pool_gap", kBase + linea("14", "4", "CAT"),
                      "catalog line 4 (id 14): poolId 4 must be 2 or 3"},
        ErrorCatalogo{"pool_descending", kBase + linea("14", "1", "CAT"),
                      "catalog line 4 (id 14): poolId 1 must be 2 or 3"},
        ErrorCatalogo{"answer_with_digit", kBase + linea("301", "2", "CAT5"),
                      "catalog line 4 (id 301): answer \"CAT5\" must be 3 to 8 letters A to Z"},
        ErrorCatalogo{"answer_lower_case", kBase + linea("14", "2", "Cat"),
                      "answer \"Cat\" must be 3 to 8 letters A to Z"},
        ErrorCatalogo{"answer_too_short", kBase + linea("14", "2", "OX"),
                      "answer \"OX\" must be 3 to 8 letters A to Z"},
        ErrorCatalogo{"answer_too_long", kBase + linea("14", "2", "ABCDEFGHI"),
                      "answer \"ABCDEFGHI\" must be 3 to 8 letters A to Z"},
        ErrorCatalogo{
            "credit_without_sign",
            kBase + linea("14", "2", "CAT", "\t\xC2\xA9 A\t(c) B\t\xC2\xA9 C\t\xC2\xA9 D"),
            "catalog line 4 (id 14): copyright2 \"(c) B\" must begin with \"\xC2\xA9\""},
        ErrorCatalogo{
            "credit_too_long",
            kBase + linea("14", "2", "CAT", "\t\xC2\xA9 A\t\xC2\xA9 B\t\xC2\xA9 C\t" + k39),
            "catalog line 4 (id 14): copyright4 \"" + std::string(k39) +
                "\" must be at most 38 characters, has 39"},
        ErrorCatalogo{
            "credit_not_utf8",
            kBase + linea("14", "2", "CAT", "\t\xC2\xA9 A\xFF\t\xC2\xA9 B\t\xC2\xA9 C\t\xC2\xA9 D"),
            "catalog line 4 (id 14): copyright1 must be UTF-8 text"}),
    [](const auto& info) { return std::string(info.param.caso); });

TEST(Catalogo, ABadFieldIsQuotedCutAndWithItsControlBytesEscaped) {
  // An escape sequence for the terminal followed by 2^20 letters, to check that a message neither
  // sends control bytes to the screen nor grows with the field.
  const std::string campo = "\x1b[2J" + std::string(1 << 20, 'Z');
  const auto r = leer_catalogo(linea("10", "1", campo));
  ASSERT_FALSE(r.ok());
  EXPECT_LT(r.error.size(), 200u) << r.error;
  EXPECT_EQ(r.error.find('\x1b'), std::string::npos);
  // The control byte appears as the four characters \x1b, and the cut is marked by dots before the
  // closing quote.
  EXPECT_NE(r.error.find("answer \"\\x1b[2JZZZ"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("...\" must be 3 to 8 letters"), std::string::npos) << r.error;
}

TEST(Catalogo, TheShippedCatalogKeepsEveryRule) {
  // The path starts from the source root set by the build, so the test does not depend on the
  // working directory. Binary mode keeps the line ends as they are in the file.
  std::ifstream in(std::string(PICTOLEX_SOURCE_ROOT) + "/assets/catalog.tsv", std::ios::binary);
  ASSERT_TRUE(in) << "assets/catalog.tsv is missing";
  std::stringstream texto;
  texto << in.rdbuf();
  const auto r = leer_catalogo(texto.str());
  ASSERT_TRUE(r.ok()) << r.error;
  // The list has a first entry here, because a catalog without entries is an error and would have
  // stopped the test above.
  EXPECT_EQ(r.entradas.front().pool_id, 1);
}

}  // namespace
}  // namespace pictolex
