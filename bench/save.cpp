// The cost of a save and of the start-up load at the shipped catalog's size, each beside its
// floor measured in the same run: the bare file operations on the same number of bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "game/datos.hpp"
#include "game/datos_cbor.hpp"
#include "game/partida_datos.hpp"
#include "game/persistence.hpp"
#include "platform/sealed_file.hpp"

namespace {

using pictolex::Datos;
using pictolex::Entrada;

constexpr const char* kPass = "Tv7qLm2Rx9Kp";

// 1019 entries in 157 pools, answers of 3 to 8 letters, credits of about 30 characters.
Datos record_at_catalog_size() {
  std::mt19937 rng(1019);
  const auto letters = [&rng](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += char('A' + rng() % 26);
    return s;
  };
  std::vector<Entrada> order;
  for (int i = 0; i < 1019; ++i) {
    Entrada e{12 + 3 * i, 1 + i * 157 / 1019, letters(3 + rng() % 6), {}};
    for (auto& c : e.copyright) c = "\xC2\xA9 " + letters(10) + " " + letters(8) + ", CC BY 4.0";
    order.push_back(std::move(e));
  }
  Datos d;
  d.primera_vez = false;
  d.photodata = pictolex::Photodata(std::move(order));
  d.nivel = 500;
  const Entrada& e = d.photodata[499];
  for (int n = 4; n >= 1; --n) d.ruta_fotos.push_back(pictolex::ruta_foto(e.id, n));
  for (std::size_t i = 0; i < 12; ++i) {
    d.posibles_letras.push_back(i < e.solution.size() ? e.solution.substr(i, 1) : "Q");
  }
  for (std::size_t p = 1; p < e.solution.size(); ++p) d.indices_revelar.push_back(int(p));
  d.letras_insertadas_en_casillas = {{0, e.solution.substr(0, 1), false, 0}};
  d.letras_removidas_de_letras = {0};
  return d;
}

class BenchDir {
 public:
  BenchDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("pictolex-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::filesystem::path stored_file_path(const std::filesystem::path& dir) {
  return dir / "data.dat";
}

// The floor of a save: the same durable replace of the same number of bytes (random, as
// incompressible as the sealed record), with nothing to encode or seal.
void replace_durably(const std::filesystem::path& dir, const std::vector<char>& bytes) {
  const auto tmp = dir / "data.dat.tmp";
  const auto target = dir / "data.dat";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
  ::fsync(fd);
  ::close(fd);
  std::rename(tmp.c_str(), target.c_str());
  const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ::fsync(d);
  ::close(d);
}

// The floor of a load: reading the same number of bytes.
void read_whole(const std::filesystem::path& path, std::vector<char>& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  benchmark::DoNotOptimize(::read(fd, buffer.data(), buffer.size()));
  ::close(fd);
  benchmark::ClobberMemory();
}

std::vector<char> random_bytes(std::size_t n) {
  std::vector<char> bytes(n);
  std::mt19937 rng(7);
  for (auto& b : bytes) b = static_cast<char>(rng());
  return bytes;
}

using Clock = std::chrono::steady_clock;

double micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Each iteration times one save and one floor, in alternating order, so that the disk's
// changing mood (other writers, the journal) falls on both alike; the medians are compared.
void BM_SaveBesideFloor(benchmark::State& state) {
  BenchDir save_dir;
  BenchDir floor_dir;
  pictolex::Persistence p(std::make_unique<platform::SealedFile>(
      save_dir.path() / "data.dat", kPass, platform::KdfCost::interactive()));
  p.start();
  p.data = pictolex::partida_de(record_at_catalog_size());
  p.save_data();  // the new order is encoded once, as after the first set-up
  const auto bytes = random_bytes(std::filesystem::file_size(stored_file_path(save_dir.path())));
  std::vector<double> save_us;
  std::vector<double> floor_us;
  bool save_first = true;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (save_first) {
      p.data.mostrar_intersticial = !p.data.mostrar_intersticial;  // a move changes a small key
      p.save_data();
    } else {
      replace_durably(floor_dir.path(), bytes);
    }
    const auto t1 = Clock::now();
    if (save_first) {
      replace_durably(floor_dir.path(), bytes);
    } else {
      p.data.mostrar_intersticial = !p.data.mostrar_intersticial;
      p.save_data();
    }
    const auto t2 = Clock::now();
    (save_first ? save_us : floor_us).push_back(micros(t1 - t0));
    (save_first ? floor_us : save_us).push_back(micros(t2 - t1));
    save_first = !save_first;
  }
  state.counters["bytes"] = double(bytes.size());
  state.counters["save_us"] = median(save_us);
  state.counters["floor_us"] = median(floor_us);
  state.counters["ratio"] = median(save_us) / median(floor_us);
}

// The start-up load with the run's key (read, open the seal, decode and check the record)
// beside reading the same bytes.
void BM_LoadBesideFloor(benchmark::State& state) {
  BenchDir dir;
  {
    pictolex::Persistence p(std::make_unique<platform::SealedFile>(
        dir.path() / "data.dat", kPass, platform::KdfCost::interactive()));
    p.data = pictolex::partida_de(record_at_catalog_size());
    p.save_data();
  }
  const auto path = stored_file_path(dir.path());
  platform::SealedFile file(path, kPass, platform::KdfCost::interactive());
  (void)file.read();  // derives the key, once for the run
  std::vector<char> buffer(std::filesystem::file_size(path));
  std::vector<double> load_us;
  std::vector<double> floor_us;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto read = file.read();
    auto leido = pictolex::DatosCbor::decode(read.payload);
    benchmark::DoNotOptimize(leido.datos->nivel);
    const auto t1 = Clock::now();
    read_whole(path, buffer);
    const auto t2 = Clock::now();
    load_us.push_back(micros(t1 - t0));
    floor_us.push_back(micros(t2 - t1));
  }
  state.counters["bytes"] = double(buffer.size());
  state.counters["load_us"] = median(load_us);
  state.counters["floor_us"] = median(floor_us);
  state.counters["ratio"] = median(load_us) / median(floor_us);
}

// The work a save adds to its floor: encoding the record and sealing it, no file.
void BM_EncodeAndSeal(benchmark::State& state) {
  const Datos d = record_at_catalog_size();
  pictolex::DatosCbor codec;
  std::vector<std::uint8_t> encoded;
  codec.encode(d, encoded);
  std::vector<std::uint8_t> key(crypto_aead_xchacha20poly1305_ietf_KEYBYTES, 1);
  std::vector<std::uint8_t> nonce(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, 2);
  std::vector<std::uint8_t> sealed;
  for (auto _ : state) {
    codec.encode(d, encoded);
    sealed.resize(encoded.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long n = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data(), &n, encoded.data(), encoded.size(),
                                               nullptr, 0, nullptr, nonce.data(), key.data());
    benchmark::DoNotOptimize(sealed.data());
  }
}

// Once per run, at start-up: not part of any save or load above.
void BM_KeyDerivation(benchmark::State& state) {
  BenchDir dir;
  {
    platform::SealedFile f(dir.path() / "data.dat", kPass, platform::KdfCost::interactive());
    (void)f.write(std::vector<std::uint8_t>(16));
  }
  for (auto _ : state) {
    platform::SealedFile f(dir.path() / "data.dat", kPass, platform::KdfCost::interactive());
    benchmark::DoNotOptimize(f.read().status);
  }
}

BENCHMARK(BM_SaveBesideFloor)->Unit(benchmark::kMicrosecond)->MinTime(3);
BENCHMARK(BM_LoadBesideFloor)->Unit(benchmark::kMicrosecond)->MinTime(1);
BENCHMARK(BM_EncodeAndSeal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(3);

// Prints each "ratio" counter again at the end, as "save/floor = 1.12".
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      const auto it = run.counters.find("ratio");
      if (it != run.counters.end()) ratios_[run.run_name.function_name] = it->second.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void print_ratio(const char* label, const std::string& benchmark) const {
    if (const auto it = ratios_.find(benchmark); it != ratios_.end()) {
      std::printf("%s = %.2f\n", label, it->second);
    }
  }

 private:
  std::map<std::string, double> ratios_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratio("save/floor", "BM_SaveBesideFloor");
  reporter.print_ratio("load/floor", "BM_LoadBesideFloor");
  benchmark::Shutdown();
  return 0;
}
