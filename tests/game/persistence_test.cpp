#include "game/persistence.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <new>
#include <string>

#include "game/datos_muestra.hpp"
#include "game/partida_datos.hpp"
#include "platform/scratch_dir.hpp"
#include "support/persistence_en.hpp"

namespace pictolex {
namespace {

using nlohmann::json;
using test_support::Bytes;
using test_support::read_bytes;
using test_support::write_bytes;

constexpr const char* kPass = "Tv7qLm2Rx9Kp";

class PersistenceTest : public testing::Test {
 protected:
  // One run of the game on the test's data directory.
  [[nodiscard]] Persistence run(const std::string& pass = kPass) const {
    return test_support::persistence_en(dir.path(), pass);
  }
  // The record in "data.dat" as it is on disk.
  [[nodiscard]] Datos stored() const { return test_support::guardado_en(dir.path(), kPass); }
  // The bytes of "data.dat" holding the record d, sealed with the pass phrase.
  [[nodiscard]] Bytes file_of(const Datos& d, const std::string& pass = kPass) const {
    test_support::ScratchDir otro;
    Persistence p = test_support::persistence_en(otro.path(), pass);
    p.data = partida_de(d);
    p.save_data();
    return read_bytes(otro / "data.dat");
  }
  [[nodiscard]] std::filesystem::path file() const { return dir / "data.dat"; }

  test_support::ScratchDir dir;
};

TEST_F(PersistenceTest, FirstStartStoresTheDefaultsAndReadsThemBack) {
  Persistence p = run();
  int saves = 0;
  auto conexion = p.saved().connect([&saves] { ++saves; });
  EXPECT_FALSE(p.is_loaded());
  p.start();
  EXPECT_EQ(saves, 1);
  EXPECT_TRUE(p.is_loaded());
  EXPECT_EQ(p.registro(), Datos{});
  EXPECT_TRUE(p.data.primera_vez());
  EXPECT_EQ(p.data.nivel(), 1);
  EXPECT_EQ(p.data.monedas(), reglas::kMonedasIniciales);
  ASSERT_TRUE(std::filesystem::exists(file()));
  EXPECT_EQ(stored(), Datos{});
}

TEST_F(PersistenceTest, CreatesTheDataDirectoryWhenItIsMissing) {
  Persistence p = test_support::persistence_en(dir / "a" / "b", kPass);
  p.start();
  EXPECT_TRUE(std::filesystem::exists(dir / "a" / "b" / "data.dat"));
}

TEST_F(PersistenceTest, AStoredRecordReplacesTheDefaultsWholly) {
  write_bytes(file(), file_of(muestra::en_juego()));
  Persistence p = run();
  int saves = 0;
  auto conexion = p.saved().connect([&saves] { ++saves; });
  p.start();
  EXPECT_EQ(saves, 0);  // a start with a file only reads
  EXPECT_TRUE(p.is_loaded());
  EXPECT_EQ(p.registro(), muestra::en_juego());
}

TEST_F(PersistenceTest, EverySaveReachesTheNextRun) {
  Persistence p = run();
  p.start();
  p.data = partida_de(muestra::en_juego());
  p.save_data();
  EXPECT_EQ(stored(), muestra::en_juego());
  Datos d = p.registro();
  d.monedas = 60;
  // The placed "H" taken out again: neither its entry nor its button's index stays.
  d.letras_insertadas_en_casillas.erase(d.letras_insertadas_en_casillas.begin());
  d.letras_removidas_de_letras = {3};
  p.data = partida_de(d);
  p.save_data();
  EXPECT_EQ(stored(), d);
}

TEST_F(PersistenceTest, LoadsOnlyAfterASave) {
  Persistence p = run();
  p.start();
  p.data.mostrar_intersticial = true;  // changed in memory, not saved
  p.load_data();                       // already loaded: reads nothing
  EXPECT_TRUE(p.data.mostrar_intersticial);
  p.save_data();
  EXPECT_FALSE(p.is_loaded());
  p.data.mostrar_intersticial = false;
  p.load_data();
  EXPECT_TRUE(p.is_loaded());
  EXPECT_TRUE(p.data.mostrar_intersticial);
}

TEST_F(PersistenceTest, RaisesSavedAfterEachCompletedSaveOnly) {
  Persistence p = run();
  p.start();
  int saves = 0;
  auto conexion = p.saved().connect([&saves] { ++saves; });
  p.save_data();
  p.save_data();
  EXPECT_EQ(saves, 2);
}

// A save that cannot be written is told at every save point, in plain words; the record stays
// in memory, and the first save that works again clears the failure.
TEST_F(PersistenceTest, TellsEveryFailedSaveAndRecoversAtTheNextSavePoint) {
  Persistence p = run();
  p.start();
  int saves = 0;
  std::vector<FalloAlGuardar> fallos;
  auto c1 = p.saved().connect([&saves] { ++saves; });
  auto c2 =
      p.guardado_fallido().connect([&fallos](const FalloAlGuardar& f) { fallos.push_back(f); });
  std::filesystem::remove_all(dir.path());  // the folder is gone
  p.data = partida_de(muestra::en_juego());
  p.save_data();
  p.save_data();
  EXPECT_EQ(saves, 0);
  ASSERT_EQ(fallos.size(), 2u);
  EXPECT_EQ(fallos[0].motivo, "the save folder is missing");
  EXPECT_FALSE(fallos[0].sin_leer);
  EXPECT_NE(fallos[0].detalle.find(dir.path().string()), std::string::npos) << fallos[0].detalle;
  ASSERT_TRUE(p.fallo());
  EXPECT_EQ(p.registro(), muestra::en_juego());

  std::filesystem::create_directory(dir.path());
  p.save_data();
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(fallos.size(), 2u);
  EXPECT_FALSE(p.fallo());
  EXPECT_EQ(stored(), muestra::en_juego());
}

// Another run of the game on the same folder: this one reads and writes nothing.
TEST_F(PersistenceTest, ASecondRunOnTheSameFolderTouchesNothing) {
  Persistence first = run();
  ASSERT_EQ(first.start(), Persistence::Inicio::listo);
  first.data = partida_de(muestra::en_juego());
  first.save_data();
  const Bytes before = read_bytes(file());
  const auto names = std::distance(std::filesystem::directory_iterator(dir.path()),
                                   std::filesystem::directory_iterator());

  Persistence second = run();
  EXPECT_EQ(second.start(), Persistence::Inicio::en_uso);
  EXPECT_EQ(read_bytes(file()), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            names);
}

TEST_F(PersistenceTest, StartsOnTheDefaultsWhereNothingCanBeStored) {
  write_bytes(dir / "plain", Bytes{'x'});
  Persistence p = test_support::persistence_en(dir / "plain", kPass);  // a file, not a dir
  p.start();
  EXPECT_TRUE(p.is_loaded());
  EXPECT_EQ(p.registro(), Datos{});
  p.data = partida_de(muestra::en_juego());
  p.save_data();  // no crash, nothing reported
}

TEST_F(PersistenceTest, TheFileHoldsNoReadableKeyAnswerCreditOrPassPhrase) {
  Persistence p = run();
  p.start();
  p.data = partida_de(muestra::en_juego());
  p.save_data();
  const Bytes bytes = read_bytes(file());
  ASSERT_GT(bytes.size(), 300u);
  for (const std::string s : {"nivel", "photodata", "monedas", "poolId", "solution", "HOUSE",
                              "\xC2\xA9", "Autor", "assets/fotos", kPass}) {
    EXPECT_FALSE(test_support::contains(bytes, s)) << s;
  }
}

TEST_F(PersistenceTest, AnotherPassPhraseMakesTheFileUnreadable) {
  {
    Persistence p = run("Abcdef123456");
    p.start();
    p.data = partida_de(muestra::en_juego());
    p.save_data();
  }
  const Bytes theirs = read_bytes(file());
  Persistence p = run();
  p.start();
  EXPECT_EQ(p.registro(), Datos{});
  EXPECT_EQ(read_bytes(dir / "data.dat.unreadable"), theirs);
}

// Each damaged file: the run goes on from the defaults as on a first start, and the file is
// kept aside, byte for byte, under the next free "data.dat.unreadable" name.
struct Danado {
  const char* caso;
  std::function<Bytes(const Bytes& good)> bytes;  // from a good file of the level in play
};

void PrintTo(const Danado& d, std::ostream* os) {
  *os << d.caso;
}

Bytes sealed(const json& value) {
  test_support::ScratchDir otro;
  platform::SealedFile f(otro / "data.dat", kPass, platform::KdfCost::minimum());
  const Bytes payload = json::to_cbor(value);
  EXPECT_TRUE(f.write(payload));
  return read_bytes(otro / "data.dat");
}

Bytes flipped(Bytes b, std::size_t at) {
  b[at] ^= 0x20;
  return b;
}

class PersistenceDanado : public PersistenceTest, public testing::WithParamInterface<Danado> {};

TEST_P(PersistenceDanado, StartsOnTheDefaultsAndKeepsTheFileAside) {
  const Bytes damaged = GetParam().bytes(file_of(muestra::en_juego()));
  write_bytes(file(), damaged);
  write_bytes(dir / "data.dat.unreadable", {'o', 'l', 'd'});  // from an earlier start

  Persistence p = run();
  int saves = 0;
  auto conexion = p.saved().connect([&saves] { ++saves; });
  p.start();
  EXPECT_TRUE(p.is_loaded());
  EXPECT_EQ(p.registro(), Datos{});
  EXPECT_EQ(saves, 1);  // as a first start: the defaults are written
  EXPECT_EQ(read_bytes(dir / "data.dat.unreadable"), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(read_bytes(dir / "data.dat.unreadable.1"), damaged);
  EXPECT_EQ(stored(), Datos{});  // the fresh file reads back
  EXPECT_FALSE(std::filesystem::exists(dir / "data.dat.unreadable.2"));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, PersistenceDanado,
    testing::Values(
        Danado{"empty", [](const Bytes&) { return Bytes{}; }},
        Danado{"truncated_header", [](const Bytes& g) { return Bytes(g.begin(), g.begin() + 30); }},
        Danado{"truncated_body", [](const Bytes& g) { return Bytes(g.begin(), g.end() - 100); }},
        Danado{"flipped_magic", [](const Bytes& g) { return flipped(g, 0); }},
        Danado{"flipped_salt", [](const Bytes& g) { return flipped(g, 30); }},
        Danado{"flipped_nonce", [](const Bytes& g) { return flipped(g, 50); }},
        Danado{"flipped_body", [](const Bytes& g) { return flipped(g, g.size() / 2); }},
        Danado{"flipped_tag", [](const Bytes& g) { return flipped(g, g.size() - 1); }},
        Danado{"another_pass_phrase",
               [](const Bytes&) {
                 test_support::ScratchDir otro;
                 Persistence p = test_support::persistence_en(otro.path(), "Abcdef123456");
                 p.data = partida_de(muestra::en_juego());
                 p.save_data();
                 return read_bytes(otro / "data.dat");
               }},
        Danado{"plain_record",
               [](const Bytes&) { return json::to_cbor(to_json(muestra::en_juego())); }},
        Danado{"sealed_integer", [](const Bytes&) { return sealed(42); }},
        Danado{"sealed_array",
               [](const Bytes&) {
                 return sealed(json::array({true, 1}));
               }},
        Danado{"sealed_empty_map", [](const Bytes&) { return sealed(json::object()); }},
        Danado{"sealed_missing_key",
               [](const Bytes&) {
                 json j = to_json(muestra::en_juego());
                 j.erase("monedas");
                 return sealed(j);
               }},
        Danado{"sealed_wrong_kind",
               [](const Bytes&) {
                 json j = to_json(muestra::en_juego());
                 j["letras_removidas_de_letras"] = "2,3";
                 return sealed(j);
               }},
        Danado{"sealed_nivel_past_order",
               [](const Bytes&) {
                 json j = to_json(muestra::en_juego());
                 j["nivel"] = 4;
                 return sealed(j);
               }},
        Danado{"sealed_boxes_out_of_step",
               [](const Bytes&) {
                 json j = to_json(muestra::en_juego());
                 j["letras_removidas_de_letras"].push_back(9);
                 return sealed(j);
               }},
        Danado{"sealed_not_cbor",
               [](const Bytes&) {
                 test_support::ScratchDir otro;
                 platform::SealedFile f(otro / "data.dat", kPass, platform::KdfCost::minimum());
                 EXPECT_TRUE(f.write(Bytes{0xFF, 0x00, 0x13}));
                 return read_bytes(otro / "data.dat");
               }}),
    [](const auto& info) { return std::string(info.param.caso); });

// A save file that cannot be read at all is not damage: it stays where it is, byte for byte,
// nothing is saved over it, and every save point says so.
TEST_F(PersistenceTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverWrittenOver) {
  const Bytes good = file_of(muestra::en_juego());
  write_bytes(dir / "elsewhere.dat", good);
  const struct {
    const char* caso;
    std::function<void(const std::filesystem::path&)> make;
    const char* motivo;
  } casos[] = {
      {"a FIFO", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "the save file is not a regular file"},
      {"a folder", [](const auto& f) { std::filesystem::create_directory(f); },
       "the save file is not a regular file"},
      {"a link",
       [this](const auto& f) { std::filesystem::create_symlink(dir / "elsewhere.dat", f); },
       "the save file is a link, not a file"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    c.make(file());
    Persistence p = run();
    std::vector<FalloAlGuardar> fallos;
    auto conexion =
        p.guardado_fallido().connect([&fallos](const FalloAlGuardar& f) { fallos.push_back(f); });
    EXPECT_EQ(p.start(), Persistence::Inicio::listo);
    EXPECT_EQ(p.origen(), Persistence::Origen::sin_leer);
    EXPECT_EQ(p.registro(), Datos{});
    p.data = partida_de(muestra::en_juego());
    p.save_data();
    ASSERT_EQ(fallos.size(), 1u);
    EXPECT_EQ(fallos[0].motivo, c.motivo);
    EXPECT_TRUE(fallos[0].sin_leer);
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file())));
    EXPECT_FALSE(std::filesystem::exists(dir / "data.dat.unreadable"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data.dat.prev"));
    std::filesystem::remove_all(file());
  }
  EXPECT_EQ(read_bytes(dir / "elsewhere.dat"), good);
}

// A reading that fails in a way no one foresaw (here, memory running out) is a file that cannot
// be read, not a first start: nothing is written over it and every save point says why.
TEST_F(PersistenceTest, AReadingThatThrowsLeavesTheFileAloneAndSaysSo) {
  struct ThrowingStore final : SaveStore {
    int writes = 0;
    PrepareResult prepare() override { return {}; }
    WriteResult write(std::span<const std::uint8_t>) override {
      ++writes;
      return {};
    }
    ReadResult read(Generation) override { throw std::bad_alloc(); }
    std::optional<std::filesystem::path> set_aside(Generation) override { return std::nullopt; }
  };
  auto store = std::make_unique<ThrowingStore>();
  const ThrowingStore& seen = *store;
  Persistence p(std::move(store));
  std::vector<FalloAlGuardar> fallos;
  auto conexion =
      p.guardado_fallido().connect([&fallos](const FalloAlGuardar& f) { fallos.push_back(f); });
  EXPECT_EQ(p.start(), Persistence::Inicio::listo);
  EXPECT_TRUE(p.is_loaded());
  EXPECT_EQ(p.origen(), Persistence::Origen::sin_leer);
  EXPECT_EQ(p.registro(), Datos{});
  p.data = partida_de(muestra::en_juego());
  p.save_data();
  EXPECT_EQ(seen.writes, 0);
  ASSERT_EQ(fallos.size(), 1u);
  EXPECT_TRUE(fallos[0].sin_leer);
  EXPECT_EQ(fallos[0].motivo, "the saved game could not be read");
  EXPECT_NE(fallos[0].detalle.find("bad_alloc"), std::string::npos) << fallos[0].detalle;
}

// A store that finishes its writes later (a browser's): a save is "saved" only once the store
// says it has committed, and a failure it tells later is told as any other.
TEST_F(PersistenceTest, ASaveThatFinishesLaterIsSavedOnlyWhenTheStoreSaysSo) {
  struct LaterStore final : SaveStore {
    std::vector<std::vector<std::uint8_t>> bytes;
    Written told;
    PrepareResult prepare() override { return {}; }
    WriteResult write(std::span<const std::uint8_t> payload) override {
      bytes.emplace_back(payload.begin(), payload.end());
      return {std::nullopt, true};
    }
    ReadResult read(Generation) override {
      if (bytes.empty()) return {};
      return {ReadStatus::ok, bytes.back(), {}};
    }
    std::optional<std::filesystem::path> set_aside(Generation) override { return std::nullopt; }
    void on_written(Written w) override { told = std::move(w); }
  };
  auto owned = std::make_unique<LaterStore>();
  LaterStore& store = *owned;
  Persistence p(std::move(owned));
  int saves = 0;
  std::vector<FalloAlGuardar> fallos;
  auto c1 = p.saved().connect([&saves] { ++saves; });
  auto c2 =
      p.guardado_fallido().connect([&fallos](const FalloAlGuardar& f) { fallos.push_back(f); });
  p.start();  // a first start: the defaults written, and read back before they have committed
  EXPECT_EQ(p.registro(), Datos{});
  ASSERT_EQ(store.bytes.size(), 1u);
  ASSERT_TRUE(store.told);
  EXPECT_EQ(saves, 0);
  store.told({});
  EXPECT_EQ(saves, 1);

  p.data = partida_de(muestra::en_juego());
  p.save_data();
  EXPECT_EQ(saves, 1);
  store.told({StoreError{"the browser's storage for this site is full", "quota"}});
  EXPECT_EQ(saves, 1);
  ASSERT_EQ(fallos.size(), 1u);
  EXPECT_EQ(fallos[0].motivo, "the browser's storage for this site is full");
  ASSERT_TRUE(p.fallo());
  p.save_data();  // tried again at the next save point
  store.told({});
  EXPECT_EQ(saves, 2);
  EXPECT_FALSE(p.fallo());
}

// The generation before the last is the fallback for a damaged or missing "data.dat".
TEST_F(PersistenceTest, FallsBackToTheRecordBeforeWhenTheLastIsDamagedOrMissing) {
  Datos antes = muestra::en_juego();
  Datos despues = antes;
  despues.monedas = 12;
  {
    Persistence p = run();
    p.start();
    p.data = partida_de(antes);
    p.save_data();
    p.data = partida_de(despues);
    p.save_data();
  }
  ASSERT_EQ(stored(), despues);
  const Bytes last = read_bytes(file());
  write_bytes(file(), Bytes(last.begin(), last.end() - 7));  // cut short
  {
    Persistence p = run();
    p.start();
    EXPECT_EQ(p.origen(), Persistence::Origen::anterior);
    EXPECT_EQ(p.registro(), antes);
    EXPECT_EQ(read_bytes(dir / "data.dat.unreadable"), Bytes(last.begin(), last.end() - 7));
    EXPECT_FALSE(std::filesystem::exists(file()));
    p.data.mostrar_intersticial = false;
    p.save_data();
  }
  EXPECT_FALSE(stored().mostrar_intersticial);

  // Killed between the two renames of a save: only the previous generation is there.
  std::filesystem::rename(file(), dir / "data.dat.prev");
  Persistence p = run();
  p.start();
  EXPECT_EQ(p.origen(), Persistence::Origen::anterior);
  EXPECT_FALSE(p.data.mostrar_intersticial);
  EXPECT_FALSE(std::filesystem::exists(dir / "data.dat.unreadable.1"));
}

TEST_F(PersistenceTest, BothGenerationsDamagedAreBothKeptAsideAndTheRunStartsAfresh) {
  write_bytes(file(), {'a'});
  write_bytes(dir / "data.dat.prev", {'b'});
  Persistence p = run();
  p.start();
  EXPECT_EQ(p.origen(), Persistence::Origen::nuevo);
  EXPECT_EQ(p.registro(), Datos{});
  EXPECT_EQ(read_bytes(dir / "data.dat.unreadable"), Bytes{'a'});
  EXPECT_EQ(read_bytes(dir / "data.dat.prev.unreadable"), Bytes{'b'});
  EXPECT_EQ(p.apartados().size(), 2u);
  EXPECT_EQ(stored(), Datos{});
}

// A save is cut short at each of its steps: the temporary made, partly written, written in
// full, the old file renamed to the previous generation, the new one renamed into place. The
// next run finds the old record or the new one.
TEST_F(PersistenceTest, AnInterruptedSaveLeavesTheOldRecordOrTheNew) {
  Datos viejo = muestra::en_juego();
  Datos nuevo = viejo;
  nuevo.monedas = 12;
  nuevo.letras_insertadas_en_casillas.push_back({2, "U", false, 6});
  nuevo.letras_removidas_de_letras.push_back(6);
  const Bytes old_file = file_of(viejo);
  const Bytes new_file = file_of(nuevo);
  const struct {
    const char* paso;
    bool renamed;
    std::size_t written;
    bool moved = false;
  } pasos[] = {
      {"temporary created", false, 0},
      {"one byte written", false, 1},
      {"half written", false, new_file.size() / 2},
      {"all but the tag", false, new_file.size() - 16},
      {"written and flushed", false, new_file.size()},
      {"old one moved to .prev", false, new_file.size(), true},
      {"renamed", true, new_file.size()},
  };
  const auto tmp_name = dir / "data.dat.tmp-0123456789ab";
  for (const auto& paso : pasos) {
    SCOPED_TRACE(paso.paso);
    std::filesystem::remove(tmp_name);
    std::filesystem::remove(file());
    std::filesystem::remove(dir / "data.dat.prev");
    const Bytes tmp(new_file.begin(), new_file.begin() + std::ptrdiff_t(paso.written));
    write_bytes(paso.moved ? dir / "data.dat.prev" : file(), paso.renamed ? new_file : old_file);
    if (!paso.renamed) write_bytes(tmp_name, tmp);

    Persistence p = run();
    p.start();
    EXPECT_EQ(p.registro(), paso.renamed ? nuevo : viejo);
    EXPECT_FALSE(std::filesystem::exists(dir / "data.dat.unreadable"));
    p.data.mostrar_intersticial = true;  // the run's next save replaces whatever was left behind
    p.save_data();
    EXPECT_FALSE(std::filesystem::exists(tmp_name));
    EXPECT_TRUE(stored().mostrar_intersticial);
  }
}

}  // namespace
}  // namespace pictolex
