/*
 * Checks the CBOR form of the save record from both ends: the bytes DatosCbor::encode writes and
 * the input DatosCbor::decode accepts or refuses. A record goes out through a codec object and
 * comes back through the static decode, which yields either a record or an error text. The codec
 * keeps the encoded level order between calls, so some tests encode repeatedly with one codec,
 * while others make a new one to start with nothing kept. The nlohmann library is the independent
 * reference: its bytes are compared with the encoder's, and the refusal cases edit its JSON tree
 * before turning it into CBOR.
 */
#include "model/datos_cbor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "app/sim/record_json.hpp"
#include "game/datos_muestra.hpp"
#include "model/comprobar_datos.hpp"

namespace pictolex {
namespace {

using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

TEST(DatosCbor, RoundTripsDefaultsAndALevelInPlay) {
  for (const Datos& d : {Datos{}, muestra::en_juego()}) {
    DatosCbor codec;
    const auto leido = DatosCbor::decode(codec.encode(d));
    // Stops the test on a refusal, because the next line dereferences the optional; the decoder's
    // error text joins the failure message.
    ASSERT_TRUE(leido.datos) << leido.error;
    EXPECT_EQ(*leido.datos, d);
  }
}

TEST(DatosCbor, StoresOneMapUnderTheStoredKeysWithTheirValueKinds) {
  DatosCbor codec;
  // Parsed with the library and not with decode, so a mistake that encode and decode share cannot
  // cancel itself out.
  const json stored = json::from_cbor(codec.encode(muestra::en_juego()));
  EXPECT_EQ(stored, to_json(muestra::en_juego()));
  ASSERT_TRUE(stored.is_object());
  EXPECT_EQ(stored.size(), 10u);
  EXPECT_TRUE(stored["primera_vez"].is_boolean());
  EXPECT_TRUE(stored["nivel"].is_number_integer());
  EXPECT_TRUE(stored["photodata"][1]["poolId"].is_number_integer());
  EXPECT_EQ(stored["photodata"][1]["solution"], "HOUSE");
  EXPECT_EQ(stored["photodata"][1]["copyright3"], "\xC2\xA9 Autor 40 foto 3");
  const json& colocada = stored["letras_insertadas_en_casillas"][0];
  const json& revelada = stored["letras_insertadas_en_casillas"][1];
  EXPECT_EQ(colocada["indice_letra"], 2);
  // A revealed box leaves the key out altogether instead of storing a null, which leaves three
  // keys: "indice", "l" and "tiene_letra_revelada".
  EXPECT_FALSE(revelada.contains("indice_letra"));
  EXPECT_EQ(revelada.size(), 3u);
}

// A stored order repeats a few credit lines over thousands of entries: each distinct line is
// read back once and shared, in whichever slot and entry it comes, while distinct lines stay
// apart and every entry reads back equal.
TEST(DatosCbor, ReadsEachDistinctCreditLineOnceForTheWholeOrder) {
  // The lines differ from one another, so a block shared between two of them would mean that one
  // text had replaced another.
  const std::vector<std::string> lineas = {"\xC2\xA9 Emoji One, CC BY 4.0", "\xC2\xA9 Lorc",
                                           "\xC2\xA9 Autor con un nombre algo largo"};
  std::vector<Entrada> entradas;
  for (std::int64_t id = 1; id <= 300; ++id) {
    // Level 2 is the level in play of the sample record: "HOUSE", id 40.
    Entrada e = id == 2 ? Entrada{40, 1, "HOUSE", {}} : Entrada{id == 40 ? 2 : id, 1, "WORD", {}};
    // Four slots over three lines make each entry repeat one: for id 1 the indices are 1, 2, 0, 1,
    // so slots 0 and 3 match. The start moves on with id, so each line visits every slot over the
    // entries.
    for (std::size_t n = 0; n < 4; ++n) {
      e.copyright[n] = lineas[(static_cast<std::size_t>(id) + n) % lineas.size()];
    }
    entradas.push_back(std::move(e));
  }
  // The sample's photos and boxes belong to id 40 and "HOUSE", which is why the order built above
  // must have that puzzle second. Ids 2 and 40 trade places there so that no id appears twice.
  Datos d = muestra::en_juego();
  d.photodata = Photodata(entradas);
  DatosCbor codec;
  const auto leido = DatosCbor::decode(codec.encode(d));
  ASSERT_TRUE(leido.datos) << leido.error;
  ASSERT_EQ(leido.datos->photodata, d.photodata);
  const auto& orden = leido.datos->photodata.entries();
  // Holds the first decoded copy seen of each line. The pointers reach into the decoded record, so
  // they hold only while leido lives and its order is unchanged.
  std::vector<const TextoCompartido*> primera(lineas.size(), nullptr);
  for (const Entrada& e : orden) {
    for (const TextoCompartido& c : e.copyright) {
      const auto k = static_cast<std::size_t>(std::find(lineas.begin(), lineas.end(), c.str()) -
                                              lineas.begin());
      ASSERT_LT(k, lineas.size()) << c;
      if (!primera[k]) primera[k] = &c;
      // Equal text is not enough here: the 1200 credits must rest on just three blocks, so each is
      // compared by block with the first copy of its line.
      EXPECT_TRUE(c.mismo_bloque(*primera[k])) << "entry " << e.id << ": " << c;
    }
  }
  // Compares each pair of lines once. The pointers are set by now, since the order was found equal
  // to the input, in which all three lines occur.
  for (std::size_t a = 0; a < lineas.size(); ++a) {
    for (std::size_t b = a + 1; b < lineas.size(); ++b) {
      EXPECT_FALSE(primera[a]->mismo_bloque(*primera[b]));
    }
  }
}

// Changing the coins leaves the order alone, so bytes kept for it may be used again; replacing
// photodata must make them void. Decoding after each step shows that the rest of the record is
// still written anew.
TEST(DatosCbor, ReusesTheEncodedOrderOnlyWhileTheRecordHoldsThatOrder) {
  DatosCbor codec;
  Datos d = muestra::en_juego();
  const Bytes primero = codec.encode(d);
  d.monedas = 348;
  EXPECT_EQ(DatosCbor::decode(codec.encode(d)).datos, d);

  // A new order of the same size, and then one equal by value in a new block: both must be
  // encoded from the record, not from what was kept.
  auto entradas = d.photodata.entries();
  // Only entry 0 changes, and the level in play is entry 1, so the record still keeps its rules
  // and decodes. The order also still has three entries, so a check on the number of entries alone
  // would miss the change.
  entradas[0].solution = "DOG";
  entradas[0].copyright[2] = "\xC2\xA9 Otro";
  d.photodata = Photodata(entradas);
  EXPECT_EQ(DatosCbor::decode(codec.encode(d)).datos, d);
  d.photodata = muestra::orden();
  // With the coins back at 344 the record equals the first one in value, so the bytes must match
  // exactly even though the order was built again.
  d.monedas = 344;
  EXPECT_EQ(codec.encode(d), primero);
}

TEST(DatosCbor, ANewOrderInTheFreedBlockOfTheOldIsNotMistakenForIt) {
  DatosCbor codec;
  {
    // The record dies at the end of this scope while the codec lives on, so the memory of its
    // order may be handed out again to an order made below.
    Datos d = muestra::en_juego();
    (void)codec.encode(d);
  }
  // Whether the allocator gives back the same address is not certain, so the test tries many
  // times. The last answer switches between "MOUSE" and "MOUSES", so bytes left from the previous
  // round would decode to a different record.
  for (int i = 0; i < 20; ++i) {
    Datos d = muestra::en_juego();
    d.photodata = Photodata({muestra::entrada(12, 1, "CAT"), muestra::entrada(40, 2, "HOUSE"),
                             muestra::entrada(41, 2, "MOUSE" + std::string(i % 2, 'S'))});
    EXPECT_EQ(DatosCbor::decode(codec.encode(d)).datos, d);
  }
}

TEST(DatosCbor, KeepsTheOrdersBytesAsReadForTheNextSave) {
  // Files may put the order anywhere among the keys: ours last, the library's in key order.
  DatosCbor escritor;
  const Datos d = muestra::en_juego();
  const Bytes nuestros = escritor.encode(d);
  // The library keeps object keys sorted, which puts "photodata" before "posibles_letras",
  // "primera_vez" and "ruta_fotos", so the order lies in the middle of the file.
  const Bytes ajenos = json::to_cbor(to_json(d));
  for (const Bytes* bytes : {&nuestros, &ajenos}) {
    const auto leido = DatosCbor::decode(*bytes);
    ASSERT_TRUE(leido.datos) << leido.error;
    // The decoder reports the order as an offset and a length into its input. The span only
    // borrows those bytes, so the buffer must outlive it.
    const auto orden =
        std::span<const std::uint8_t>(*bytes).subspan(leido.orden.first, leido.orden.second);
    EXPECT_EQ(Bytes(orden.begin(), orden.end()), json::to_cbor(to_json(d.photodata)));

    DatosCbor codec;
    // Hands a new codec the order and its bytes as read, as a program would after loading. Only
    // the coins change afterwards, so the next save can use those bytes, and the result must still
    // be one whole record.
    codec.conservar_orden(leido.datos->photodata, orden);
    Datos siguiente = *leido.datos;
    siguiente.monedas += 4;
    const Bytes guardado = codec.encode(siguiente);
    EXPECT_EQ(DatosCbor::decode(guardado).datos, siguiente);
    EXPECT_EQ(json::from_cbor(guardado), to_json(siguiente));
  }
}

TEST(DatosCbor, WritesTheBytesTheLibraryWritesForTheSameKeys) {
  // Each length and integer at the edges of its head's sizes, in the order and in the keys that
  // change: the bytes are the library's for the small keys, then "photodata" and the order.
  std::vector<Datos> registros;
  // CBOR keeps a number up to 23 in the head byte and needs 1, 2, 4 or 8 more bytes from 24, 256,
  // 65536 and 4294967296 on. A negative n is stored as -1 - n, so -24 becomes 23 and still fits,
  // while -25 becomes 24 and does not.
  for (const std::int64_t n :
       {std::int64_t{0}, std::int64_t{23}, std::int64_t{24}, std::int64_t{255}, std::int64_t{256},
        std::int64_t{65535}, std::int64_t{65536}, std::int64_t{4294967295},
        std::int64_t{4294967296}, std::int64_t{-1}, std::int64_t{-24}, std::int64_t{-25},
        std::int64_t{-257}, std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max()}) {
    Datos d = muestra::en_juego();
    d.monedas = n;
    // These records may break the rules of play, for instance with a position of -257 to reveal.
    // That does no harm here, because they are only encoded and never decoded.
    d.indices_revelar.push_back(n);
    d.letras_insertadas_en_casillas[0].indice_letra = n;
    auto entradas = d.photodata.entries();
    entradas[1].id = n;
    d.photodata = Photodata(entradas);
    registros.push_back(std::move(d));
  }
  for (const std::size_t largo : {0u, 23u, 24u, 255u, 256u, 65535u, 65536u}) {
    Datos d = muestra::en_juego();
    // The text length takes each head size, and the number of letters moves too: 23 gives 23 of
    // them and 24 gives 24, which crosses the first edge of an array head as well.
    d.posibles_letras.assign(largo % 40, std::string(largo, 'A'));
    auto entradas = d.photodata.entries();
    entradas[0].copyright[3] = std::string(largo, 'x');
    d.photodata = Photodata(entradas);
    registros.push_back(std::move(d));
  }
  registros.push_back(Datos{});
  for (const Datos& d : registros) {
    SCOPED_TRACE(d.monedas);
    Bytes esperados = json::to_cbor(to_json_sin_photodata(d));
    // A CBOR map is a head with the number of pairs followed by the pairs, with no closing mark.
    // Nine keys give 0xA9, so raising the head to 0xAA and appending one key and its value makes a
    // valid map of ten. This works while the number fits in one byte, below 24.
    esperados[0] = 0xAA;  // ten pairs, "photodata" among them
    const Bytes clave = json::to_cbor(json("photodata"));
    const Bytes orden = json::to_cbor(to_json(d.photodata));
    esperados.insert(esperados.end(), clave.begin(), clave.end());
    esperados.insert(esperados.end(), orden.begin(), orden.end());
    // A new codec for each record, so the order is encoded from the record and not taken from an
    // earlier round.
    DatosCbor codec;
    EXPECT_EQ(codec.encode(d), esperados);
  }
}

// Every way a record may be refused, each as a change to a whole record in play.
struct Rechazo {
  const char* caso;
  // Edits the JSON tree in place, so a case can express what Datos cannot hold, such as a level
  // given as text.
  std::function<void(json&)> cambio;
  const char* error;  // part of the message the refusal must give
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const Rechazo& r, std::ostream* os) {
  *os << r.caso;
}

class DatosCborRechaza : public testing::TestWithParam<Rechazo> {};

TEST_P(DatosCborRechaza, ARecordThatBreaksARule) {
  // Built afresh for each case, so one change cannot leak into the next.
  json j = to_json(muestra::en_juego());
  GetParam().cambio(j);
  const auto leido = DatosCbor::decode(json::to_cbor(j));
  EXPECT_FALSE(leido.datos);
  EXPECT_NE(leido.error.find(GetParam().error), std::string::npos) << leido.error;
}

// Returns a reference into the tree, so assigning through it edits the record. Box entry 0 is the
// placed "H" of button 2 and entry 1 the revealed "O".
json& casilla(json& j, int i) {
  return j["letras_insertadas_en_casillas"][i];
}

// Runs from missing keys through wrong kinds of value to rules that tie fields together. A change
// should break just the rule it names, since another broken rule could be reported first; this is
// why some cases edit two lists. The case names become test names, so they must be unique and use
// only letters, digits and underscores.
const Rechazo kRechazos[] = {
    {"missing_mostrar_intersticial", [](json& j) { j.erase("mostrar_intersticial"); },
     "missing key \"mostrar_intersticial\""},
    {"missing_primera_vez", [](json& j) { j.erase("primera_vez"); }, "missing key \"primera_vez\""},
    {"missing_photodata", [](json& j) { j.erase("photodata"); }, "missing key \"photodata\""},
    {"missing_nivel", [](json& j) { j.erase("nivel"); }, "missing key \"nivel\""},
    {"missing_monedas", [](json& j) { j.erase("monedas"); }, "missing key \"monedas\""},
    {"missing_ruta_fotos", [](json& j) { j.erase("ruta_fotos"); }, "missing key \"ruta_fotos\""},
    {"missing_indices_revelar", [](json& j) { j.erase("indices_revelar"); },
     "missing key \"indices_revelar\""},
    {"missing_casillas", [](json& j) { j.erase("letras_insertadas_en_casillas"); },
     "missing key \"letras_insertadas_en_casillas\""},
    {"missing_posibles_letras", [](json& j) { j.erase("posibles_letras"); },
     "missing key \"posibles_letras\""},
    {"missing_letras_removidas", [](json& j) { j.erase("letras_removidas_de_letras"); },
     "missing key \"letras_removidas_de_letras\""},
    {"entry_missing_pool", [](json& j) { j["photodata"][2].erase("poolId"); },
     "\"photodata\"[2]: missing key \"poolId\""},
    {"entry_missing_credit", [](json& j) { j["photodata"][0].erase("copyright4"); },
     "missing key \"copyright4\""},
    {"box_missing_letter", [](json& j) { casilla(j, 0).erase("l"); }, "missing key \"l\""},

    {"nivel_as_text", [](json& j) { j["nivel"] = "2"; }, "\"nivel\" must be an integer"},
    {"nivel_as_float", [](json& j) { j["nivel"] = 2.0; }, "\"nivel\" must be an integer"},
    {"monedas_past_int64",
     [](json& j) { j["monedas"] = std::numeric_limits<std::uint64_t>::max(); },
     "\"monedas\" must be a 64-bit signed integer"},
    {"primera_vez_as_integer", [](json& j) { j["primera_vez"] = 0; },
     "\"primera_vez\" must be a boolean"},
    {"photodata_as_map", [](json& j) { j["photodata"] = json::object(); },
     "\"photodata\" must be an array"},
    {"entry_as_array", [](json& j) { j["photodata"][1] = json::array(); },
     "\"photodata\"[1] must be a map"},
    {"letter_as_binary",
     [](json& j) { j["posibles_letras"][4] = json::binary(json::binary_t::container_type{'B'}); },
     "\"posibles_letras\"[4] must be a string"},
    {"letter_as_null", [](json& j) { j["posibles_letras"][4] = nullptr; },
     "\"posibles_letras\"[4] must be a string"},
    {"credit_not_utf8", [](json& j) { j["photodata"][0]["copyright1"] = "\xC2 \xFF"; },
     "\"copyright1\" must be UTF-8 text"},
    {"indice_letra_as_text", [](json& j) { casilla(j, 0)["indice_letra"] = "2"; },
     "\"indice_letra\" must be an integer"},
    {"answer_not_letters", [](json& j) { j["photodata"][0]["solution"] = "CAT5"; },
     "\"photodata\"[0]: \"solution\" must be 3 to 8 letters A to Z"},
    {"letter_lower_case", [](json& j) { j["posibles_letras"][0] = "s"; },
     "\"posibles_letras\"[0] must be a letter"},
    {"box_letter_two_chars", [](json& j) { casilla(j, 0)["l"] = "HH"; }, "\"l\" must be a letter"},

    {"nivel_zero", [](json& j) { j["nivel"] = 0; }, "\"nivel\" 0 must lie between 1 and 3"},
    {"nivel_past_order", [](json& j) { j["nivel"] = 4; }, "\"nivel\" 4 must lie between 1 and 3"},
    {"no_order_after_first_start", [](json& j) { j["photodata"] = json::array(); },
     "must lie between 1 and 0"},
    {"eleven_letters", [](json& j) { j["posibles_letras"].erase(11); },
     "\"posibles_letras\" must hold 12 letters"},
    {"three_paths", [](json& j) { j["ruta_fotos"].erase(0); }, "\"ruta_fotos\" must hold 4 paths"},
    {"photos_of_another_level", [](json& j) { j["ruta_fotos"][0] = ruta_foto(41, 3); },
     "\"ruta_fotos\" must be the four photos of level 2"},
    {"photo_repeated", [](json& j) { j["ruta_fotos"][0] = j["ruta_fotos"][1]; },
     "\"ruta_fotos\" must be the four photos of level 2"},
    {"hidden_button_out_of_range", [](json& j) { j["letras_removidas_de_letras"][1] = 12; },
     "\"letras_removidas_de_letras\"[1] must be a letter button, 0 to 11"},
    {"hidden_button_repeated", [](json& j) { j["letras_removidas_de_letras"][1] = 2; },
     "\"letras_removidas_de_letras\"[1] repeats letter button 2"},
    {"more_hidden_buttons_than_boxes",
     [](json& j) { j["letras_removidas_de_letras"].push_back(7); }, "2 entries, 3 hidden buttons"},
    {"fewer_hidden_buttons_than_boxes",
     [](json& j) { j["letras_removidas_de_letras"] = json::array({2}); },
     "2 entries, 1 hidden buttons"},
    {"box_position_repeated",
     [](json& j) {
       // Letter "S" is what button 0 carries, so the entry is sound in itself and only its box,
       // already filled by the "H", is wrong.
       j["letras_insertadas_en_casillas"].push_back(
           {{"indice", 0}, {"l", "S"}, {"tiene_letra_revelada", false}, {"indice_letra", 0}});
       // Hides the button of the added entry, keeping three entries against three hidden buttons,
       // so that the rule on equal numbers still holds.
       j["letras_removidas_de_letras"].push_back(0);
     },
     "box 0 has more than one entry"},
    {"box_past_answer", [](json& j) { casilla(j, 0)["indice"] = 5; },
     "\"indice\" is not a box of the answer"},
    {"box_negative", [](json& j) { casilla(j, 0)["indice"] = -1; },
     "\"indice\" is not a box of the answer"},
    {"revealed_with_button", [](json& j) { casilla(j, 1)["indice_letra"] = 3; },
     "a revealed box must not have an \"indice_letra\""},
    {"revealed_wrong_letter", [](json& j) { casilla(j, 1)["l"] = "U"; },
     "a revealed box must hold the answer's letter"},
    {"placed_without_button", [](json& j) { casilla(j, 0).erase("indice_letra"); },
     "a placed letter needs its \"indice_letra\""},
    {"placed_button_shown",
     [](json& j) {
       // Button 5 carries "E" and is not among the hidden buttons 2 and 3. The letter changes
       // along with the button so that the two still agree.
       casilla(j, 0)["indice_letra"] = 5;
       casilla(j, 0)["l"] = "E";
     },
     "letter button 5 must be hidden"},
    {"placed_letter_not_its_buttons", [](json& j) { casilla(j, 0)["l"] = "S"; },
     "\"l\" must be the letter of button 2"},
    {"one_button_two_boxes",
     [](json& j) {
       // Box 2 is empty and "H" is the letter of button 2, so the only clash is with box 0, which
       // uses the same button.
       j["letras_insertadas_en_casillas"].push_back(
           {{"indice", 2}, {"l", "H"}, {"tiene_letra_revelada", false}, {"indice_letra", 2}});
       // Button 0 is hidden just to keep the numbers of entries and hidden buttons equal at three.
       j["letras_removidas_de_letras"].push_back(0);
     },
     "letter button 2 fills two boxes"},
    {"reveal_position_missing", [](json& j) { j["indices_revelar"].erase(0); },
     "position 4 is missing"},
    {"reveal_position_repeated", [](json& j) { j["indices_revelar"][0] = 0; },
     "position 0 repeats"},
    {"revealed_position_still_to_reveal", [](json& j) { j["indices_revelar"].push_back(1); },
     "position 1 repeats"},
    {"reveal_position_past_answer", [](json& j) { j["indices_revelar"][0] = 9; },
     "\"indices_revelar\"[0] is not a box of the answer"},
};

INSTANTIATE_TEST_SUITE_P(Todos, DatosCborRechaza, testing::ValuesIn(kRechazos),
                         [](const auto& info) { return std::string(info.param.caso); });

TEST(DatosCbor, AcceptsEveryStateOfALevelInPlay) {
  std::vector<Datos> validos;
  validos.push_back(Datos{});
  Datos vacio = muestra::en_juego();  // nothing placed or revealed
  vacio.letras_insertadas_en_casillas.clear();
  vacio.letras_removidas_de_letras.clear();
  // With nothing revealed, all five boxes of "HOUSE" are still to be revealed, and their order is
  // free.
  vacio.indices_revelar = {4, 0, 2, 3, 1};
  validos.push_back(vacio);
  Datos revelado = vacio;  // every letter revealed, on buttons that carried it
  revelado.indices_revelar.clear();
  const std::string solucion = "HOUSE";
  // The buttons that carry H, O, U, S and E in the sample's letters. A revealed box does not name
  // its button, so the link shows only in the list of hidden ones.
  const std::int64_t botones[] = {2, 3, 6, 0, 5};
  for (std::int64_t p = 0; p < 5; ++p) {
    revelado.letras_insertadas_en_casillas.push_back(
        {p, solucion.substr(std::size_t(p), 1), true, std::nullopt});
    revelado.letras_removidas_de_letras.push_back(botones[p]);
  }
  validos.push_back(revelado);
  Datos ultimo = muestra::en_juego();  // the last level of the order
  ultimo.nivel = 3;
  ultimo.ruta_fotos = {ruta_foto(41, 2), ruta_foto(41, 1), ruta_foto(41, 3), ruta_foto(41, 4)};
  // The last box of "TREE" holds the "E" of button 5. The sample's letters have no T or R, so the
  // record passes although they cannot spell the answer.
  ultimo.letras_insertadas_en_casillas = {{3, "E", false, 5}};
  ultimo.letras_removidas_de_letras = {5};
  ultimo.indices_revelar = {1, 0, 3, 2};
  validos.push_back(ultimo);

  for (const Datos& d : validos) {
    // An empty text means that no rule is broken. Asking the checker directly as well as decoding
    // tells a rule that is too strict from a fault in the codec.
    EXPECT_EQ(comprobar_datos(d), "");
    DatosCbor codec;
    const auto leido = DatosCbor::decode(codec.encode(d));
    EXPECT_EQ(leido.datos, d) << leido.error;
  }
}

TEST(DatosCbor, IgnoresKeysItDoesNotKnow) {
  json j = to_json(muestra::en_juego());
  // One unknown key at the top and one inside an entry, since both kinds of map must skip what
  // they do not know.
  j["added_later"] = json::array({1, 2});
  j["photodata"][0]["tags"] = "x";
  EXPECT_EQ(DatosCbor::decode(json::to_cbor(j)).datos, muestra::en_juego());
}

TEST(DatosCbor, ARecordBeforeTheFirstSetUpIsCheckedToo) {
  json j = to_json(Datos{});
  j["nivel"] = 0;
  EXPECT_FALSE(DatosCbor::decode(json::to_cbor(j)).datos);
  // The level is put right again, so that the refusal below comes from the negative coins.
  j["nivel"] = 1;
  j["monedas"] = -5;
  EXPECT_FALSE(DatosCbor::decode(json::to_cbor(j)).datos);
}

TEST(DatosCbor, RefusesBytesThatAreNotOneRecord) {
  DatosCbor codec;
  const Bytes valido = codec.encode(muestra::en_juego());
  Bytes con_cola = valido;
  // The added byte is a valid CBOR integer 0 by itself, so only a check that the input ends with
  // the record can refuse it.
  con_cola.push_back(0x00);
  const Bytes cortado(valido.begin(), valido.begin() + std::ptrdiff_t(valido.size() / 2));
  // 0x81 opens an array of one element, and the 0x00 added below closes the chain with an integer,
  // so the input is well formed. A decoder that recursed once per level would run out of stack.
  Bytes hondo(200000, 0x81);  // arrays nested far deeper than any stack allows
  hondo.push_back(0x00);
  // The head announces a map of 2^63 - 1 pairs and nothing follows, so memory must not be reserved
  // on the strength of the announced number.
  Bytes mapa_enorme = {0xBB, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  Bytes etiqueta = {0xC1, 0x00};  // a tagged value
  const struct {
    const char* caso;
    Bytes bytes;
  } casos[] = {
      {"empty", {}},
      {"integer", json::to_cbor(json(42))},
      {"array", json::to_cbor(json::array({1, 2}))},
      {"text", json::to_cbor(json("nivel"))},
      {"trailing byte", con_cola},
      {"cut in half", cortado},
      {"deep nesting", hondo},
      {"huge map", mapa_enorme},
      {"tag", etiqueta},
      {"not cbor", {0xFF, 0xFE, 0xFD}},
  };
  for (const auto& c : casos) {
    const auto leido = DatosCbor::decode(c.bytes);
    EXPECT_FALSE(leido.datos) << c.caso;
    // A refusal must also say why, so an empty record without a message fails too.
    EXPECT_FALSE(leido.error.empty()) << c.caso;
  }
}

}  // namespace
}  // namespace pictolex
