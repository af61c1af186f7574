// The save record's figures: the start-up load of a mid-game record and one move's save, at
// the shipped catalog's size and at ten times it, each beside its floor measured in the same
// run (reading and opening the sealed file with the key derived; writing, flushing and
// renaming the same number of bytes). Google Benchmark runs them: each iteration times the
// figure and its floor side by side, so any --benchmark_ flag works (--benchmark_filter=load
// runs the load alone, for profiling). The closing figure lines are the median of every round
// of every repetition beside the floor's median, whatever the repetitions.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/catalog_file.hpp"
#include "figure.hpp"
#include "game/persistence.hpp"
#include "model/global.hpp"
#include "model/partida_datos.hpp"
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

// One figure's rounds over every repetition, in milliseconds: its own times and its floor's.
struct Figure {
  const char* name;
  std::vector<double> value_ms;
  std::vector<double> floor_ms;
  std::optional<std::size_t> bytes_per_save;
  bool failed = false;
};

// One repetition of a figure: each iteration's time is the figure's own, and the repetition's
// medians go into counters so the detail lines (and a --benchmark_out file) show them.
class Repetition {
 public:
  Repetition(benchmark::State& state, Figure& figure) : state_(state), figure_(figure) {}

  void add(double value_seconds, double floor_seconds) {
    state_.SetIterationTime(value_seconds);
    value_ms_.push_back(value_seconds * 1e3);
    floor_ms_.push_back(floor_seconds * 1e3);
  }
  void fail(const char* why) {
    state_.SkipWithError(why);
    figure_.failed = true;
  }
  void finish() {
    if (figure_.failed) return;
    const double value = bench::median(value_ms_);
    const double floor = bench::median(floor_ms_);
    state_.counters["value_ms"] = value;
    state_.counters["floor_ms"] = floor;
    state_.counters["ratio"] = floor > 0 ? value / floor : 0;
    figure_.value_ms.insert(figure_.value_ms.end(), value_ms_.begin(), value_ms_.end());
    figure_.floor_ms.insert(figure_.floor_ms.end(), floor_ms_.begin(), floor_ms_.end());
  }

 private:
  benchmark::State& state_;
  Figure& figure_;
  std::vector<double> value_ms_;
  std::vector<double> floor_ms_;
};

// One move's save (a small key changes, as a placed letter does) beside its floor, timed in
// alternating order so the disk's changing mood falls on both alike.
void save_rounds(benchmark::State& state, Figure& figure, const Datos& record) {
  ScratchDir save_dir, floor_dir;
  pictolex::Persistence p(sealed(save_dir.path()));
  p.start();
  // The new order is encoded once, as after the first set-up.
  p.cambiar([&](pictolex::Partida& d) { d = pictolex::partida_de(record); });
  const auto size = std::filesystem::file_size(save_dir.path() / "data.dat");
  std::vector<char> bytes(size);
  std::mt19937 rng(7);
  for (auto& b : bytes) b = static_cast<char>(rng());
  Repetition repetition(state, figure);
  int round = 0;
  for (auto _ : state) {
    double save_seconds = 0;
    double floor_seconds = 0;
    for (int k = 0; k < 2; ++k) {
      const bool save_now = (round + k) % 2 == 0;
      const double t0 = bench::wall_seconds();
      if (save_now) {
        // A small key changes, and the command saves once.
        p.cambiar([](pictolex::Partida& d) { d.mostrar_intersticial = !d.mostrar_intersticial; });
      } else {
        replace_durably(floor_dir.path(), bytes);
      }
      (save_now ? save_seconds : floor_seconds) = bench::wall_seconds() - t0;
    }
    ++round;
    repetition.add(save_seconds, floor_seconds);
  }
  repetition.finish();
  figure.bytes_per_save = static_cast<std::size_t>(size);
  state.counters["bytes"] = static_cast<double>(size);
}

// Everything the start-up does with a stored record, from a store made anew: the folder made
// and locked, the key derived, the file read and its seal opened, the record decoded, checked
// and kept for the next save. Its floor: a store made anew reading and opening the same file
// (the key derived too, as opening needs it), and nothing else.
void load_rounds(benchmark::State& state, Figure& figure, const Datos& record) {
  ScratchDir dir;
  {
    pictolex::Persistence writer(sealed(dir.path()));
    writer.start();
    writer.cambiar([&](pictolex::Partida& d) { d = pictolex::partida_de(record); });
  }
  Repetition repetition(state, figure);
  for (auto _ : state) {
    double t0 = bench::wall_seconds();
    std::optional<pictolex::Persistence> p(std::in_place, sealed(dir.path()));
    p->start();
    const double load_seconds = bench::wall_seconds() - t0;
    if (p->data().nivel() != record.nivel) {
      repetition.fail("the record did not read back");
      break;
    }
    p.reset();  // a start-up has no earlier record to free, nor lock to let go
    t0 = bench::wall_seconds();
    std::optional<platform::SealedFile> file(std::in_place, dir.path() / "data.dat", kPass,
                                             platform::KdfCost::game());
    const auto read = file->read();
    const double floor_seconds = bench::wall_seconds() - t0;
    if (read.payload.empty()) {
      repetition.fail("the floor read nothing");
      break;
    }
    file.reset();
    repetition.add(load_seconds, floor_seconds);
  }
  repetition.finish();
}

// Google Benchmark's own results as detail lines: per repetition (and per aggregate, with
// repetitions) the figure's median, the floor's and their ratio. The machine's description
// goes to the error stream, as the library's own console output does.
class DetailReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override {
    PrintBasicContext(&GetErrorStream(), context);
    return true;
  }

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      if (run.error_occurred) {
        std::printf("# %s: %s\n", name.c_str(), run.error_message.c_str());
        continue;
      }
      const auto counter = [&run](const char* key) {
        const auto it = run.counters.find(key);
        return it == run.counters.end() ? 0.0 : it->second.value;
      };
      if (run.aggregate_unit == benchmark::kPercentage) {
        std::printf("# %s: value %.1f%% floor %.1f%% ratio %.1f%%\n", name.c_str(),
                    100 * counter("value_ms"), 100 * counter("floor_ms"), 100 * counter("ratio"));
      } else {
        std::printf("# %s: value=%.3f ms floor=%.3f ms ratio=%.2f\n", name.c_str(),
                    counter("value_ms"), counter("floor_ms"), counter("ratio"));
      }
    }
    std::fflush(stdout);
  }
};

benchmark::internal::Benchmark* rounds_of(benchmark::internal::Benchmark* b, int rounds) {
  return b->Iterations(rounds)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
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
  const Datos record_10x = mid_game(ten_times(catalog.entradas));

  Figure load{"load", {}, {}, {}, false};
  Figure load_10x{"load_10x", {}, {}, {}, false};
  Figure save{"save", {}, {}, {}, false};
  Figure save_10x{"save_10x", {}, {}, {}, false};
  rounds_of(benchmark::RegisterBenchmark(
                "load", [&](benchmark::State& s) { load_rounds(s, load, record); }),
            200);
  rounds_of(benchmark::RegisterBenchmark(
                "load_10x", [&](benchmark::State& s) { load_rounds(s, load_10x, record_10x); }),
            60);
  rounds_of(benchmark::RegisterBenchmark(
                "save", [&](benchmark::State& s) { save_rounds(s, save, record); }),
            200);
  rounds_of(benchmark::RegisterBenchmark(
                "save_10x", [&](benchmark::State& s) { save_rounds(s, save_10x, record_10x); }),
            60);
  DetailReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  // The figures: the median of every round beside the floor's median, so repetitions only
  // add rounds.
  int status = 0;
  for (const Figure* figure : {&load, &load_10x, &save, &save_10x}) {
    if (figure->failed) {
      status = 1;
      continue;
    }
    if (figure->value_ms.empty()) continue;  // left out by --benchmark_filter
    bench::print_figure(figure->name, bench::median(figure->value_ms),
                        bench::median(figure->floor_ms), "ms");
    if (figure->bytes_per_save) {
      std::printf("# %s: %zu bytes written per save\n", figure->name, *figure->bytes_per_save);
    }
  }
  return status;
}
