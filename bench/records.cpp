// The save record's figures: the start-up load of a mid-game record and one move's save, at
// the shipped catalog's size and at ten times it, each beside its floor measured in the same
// run (reading and opening the sealed file with the key derived; writing, flushing and
// renaming the same number of bytes).
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/catalog_file.hpp"
#include "figure.hpp"
#include "game/global.hpp"
#include "game/partida_datos.hpp"
#include "game/persistence.hpp"
#include "platform/assets.hpp"
#include "platform/sealed_file.hpp"

namespace {

using pictolex::Datos;
using pictolex::Entrada;

constexpr const char* kPass = "Tv7qLm2Rx9Kp";

class ScratchDir {
 public:
  ScratchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("pictolex-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Half way through a level order drawn from `catalog`, one letter placed and one revealed.
Datos mid_game(std::vector<Entrada> catalog) {
  pictolex::Global global(
      std::move(catalog), [] { return 1019u; }, 1019u);
  Datos d;
  d.primera_vez = false;
  d.photodata = global.nuevo_orden();
  d.nivel = static_cast<std::int64_t>(d.photodata.size() / 2);
  const Entrada& e = d.photodata[static_cast<std::size_t>(d.nivel - 1)];
  d.ruta_fotos = global.lista_de_fotos(e);
  for (std::size_t i = 0; i < 12; ++i) {
    d.posibles_letras.push_back(i < e.solution.size() ? e.solution.substr(i, 1) : "Q");
  }
  // Box 1 is revealed; every other box is still one a hint may reveal.
  for (std::size_t p = 0; p < e.solution.size(); ++p) {
    if (p != 1) d.indices_revelar.push_back(static_cast<std::int64_t>(p));
  }
  d.letras_insertadas_en_casillas = {{0, e.solution.substr(0, 1), false, 0},
                                     {1, e.solution.substr(1, 1), true, std::nullopt}};
  d.letras_removidas_de_letras = {0, 1};
  return d;
}

// Ten copies of the catalog under new ids, as a catalog ten times the size.
std::vector<Entrada> ten_times(const std::vector<Entrada>& catalog) {
  std::vector<Entrada> out;
  std::int64_t id = 1;
  for (int copy = 0; copy < 10; ++copy) {
    for (Entrada e : catalog) {
      e.id = id++;
      e.pool_id += 1000 * copy;
      out.push_back(std::move(e));
    }
  }
  return out;
}

// The floor of a save: the same durable replace of the same number of bytes.
void replace_durably(const std::filesystem::path& dir, const std::vector<char>& bytes) {
  const auto tmp = dir / "data.dat.tmp";
  const auto target = dir / "data.dat";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (::write(fd, bytes.data(), bytes.size()) < 0) std::perror("write");
  ::fsync(fd);
  ::close(fd);
  std::rename(tmp.c_str(), target.c_str());
  const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(d);
  ::close(d);
}

std::unique_ptr<platform::SealedFile> sealed(const std::filesystem::path& dir) {
  return std::make_unique<platform::SealedFile>(dir / "data.dat", kPass, platform::KdfCost::game());
}

// One move's save (a small key changes, as a placed letter does) beside its floor, timed in
// alternating order so the disk's changing mood falls on both alike; medians in milliseconds.
void save_figure(const char* name, const Datos& record, int rounds) {
  ScratchDir save_dir, floor_dir;
  pictolex::Persistence p(sealed(save_dir.path()));
  p.start();
  p.data = pictolex::partida_de(record);
  p.save_data();  // the new order is encoded once, as after the first set-up
  const auto size = std::filesystem::file_size(save_dir.path() / "data.dat");
  std::vector<char> bytes(size);
  std::mt19937 rng(7);
  for (auto& b : bytes) b = static_cast<char>(rng());
  std::vector<double> save_ms, floor_ms;
  for (int i = 0; i < rounds; ++i) {
    for (int k = 0; k < 2; ++k) {
      const bool save_now = (i + k) % 2 == 0;
      const double t0 = bench::wall_seconds();
      if (save_now) {
        p.data.mostrar_intersticial = !p.data.mostrar_intersticial;  // a small key changes
        p.save_data();
      } else {
        replace_durably(floor_dir.path(), bytes);
      }
      (save_now ? save_ms : floor_ms).push_back((bench::wall_seconds() - t0) * 1e3);
    }
  }
  bench::print_figure(name, bench::median(save_ms), bench::median(floor_ms), "ms");
  std::printf("# %s: %zu bytes written per save\n", name, static_cast<std::size_t>(size));
}

// Everything the start-up does with a stored record once the key is derived (read, open the
// seal, decode, check, keep for the next save) beside reading and opening it alone.
void load_figure(const Datos& record, int rounds) {
  ScratchDir dir;
  {
    pictolex::Persistence writer(sealed(dir.path()));
    writer.start();
    writer.data = pictolex::partida_de(record);
    writer.save_data();
  }
  pictolex::Persistence p(sealed(dir.path()));
  p.start();  // derives the key, once for the run
  platform::SealedFile file(dir.path() / "data.dat", kPass, platform::KdfCost::game());
  (void)file.read();
  std::vector<double> load_ms, floor_ms;
  for (int i = 0; i < rounds; ++i) {
    // A start-up has no earlier record to free: this run's goes before the clock starts.
    const pictolex::Partida earlier = std::exchange(p.data, {});
    double t0 = bench::wall_seconds();
    p.start();
    load_ms.push_back((bench::wall_seconds() - t0) * 1e3);
    if (p.data.nivel() != record.nivel) std::printf("# load: the record did not read back\n");
    t0 = bench::wall_seconds();
    const auto read = file.read();
    floor_ms.push_back((bench::wall_seconds() - t0) * 1e3);
    if (read.payload.empty()) std::printf("# load: the floor read nothing\n");
  }
  bench::print_figure("load", bench::median(load_ms), bench::median(floor_ms), "ms");
}

}  // namespace

int main(int argc, char** argv) {
  const platform::Assets assets;
  auto catalog = app::read_catalog(assets);
  if (!catalog.ok()) {
    std::fprintf(stderr, "records: %s\n", catalog.error.c_str());
    return 1;
  }
  const Datos record = mid_game(catalog.entradas);
  {
    pictolex::DatosCbor codec;
    const auto leido = pictolex::DatosCbor::decode(codec.encode(record));
    if (!leido.datos) {
      std::fprintf(stderr, "records: the mid-game record is not valid: %s\n", leido.error.c_str());
      return 1;
    }
  }
  load_figure(record, 200);
  if (argc > 1 && std::string(argv[1]) == "--load-only") return 0;  // for profiling the load
  save_figure("save", record, 200);
  save_figure("save_10x", mid_game(ten_times(catalog.entradas)), 60);
  return 0;
}
