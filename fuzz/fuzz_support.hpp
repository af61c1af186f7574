// What the fuzz targets share: a scratch folder in memory where the machine has one, the
// seed corpus each target writes for itself, and a small catalog to play on.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/datos.hpp"

namespace fuzz {

// A folder of this process's own, made once.
inline const std::filesystem::path& scratch() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    auto d = base / ("pictolex-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline void clear(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
}

// With PICTOLEX_FUZZ_SEEDS naming a folder, writes the seeds there (the test command then
// fuzzes from them).
inline void write_seeds(const std::vector<std::vector<std::uint8_t>>& seeds) {
  const char* dir = std::getenv("PICTOLEX_FUZZ_SEEDS");
  if (dir == nullptr) return;
  std::filesystem::create_directories(dir);
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream out(std::filesystem::path(dir) / ("seed" + std::to_string(i)), std::ios::binary);
    out.write(reinterpret_cast<const char*>(seeds[i].data()), std::streamsize(seeds[i].size()));
  }
}

inline std::vector<std::uint8_t> bytes_of(const std::string& s) {
  return {s.begin(), s.end()};
}

inline pictolex::Entrada entrada(std::int64_t id, std::int64_t pool, std::string solution) {
  pictolex::Entrada e{id, pool, std::move(solution), {}};
  for (auto& c : e.copyright) c = "\xC2\xA9 Fuzz";
  return e;
}

// Three pools, the last of two puzzles.
inline std::vector<pictolex::Entrada> catalogo() {
  return {entrada(12, 1, "CAT"), entrada(40, 2, "HOUSE"), entrada(41, 3, "TREE"),
          entrada(50, 3, "ABCDEFGH")};
}

inline constexpr const char* kPass = "Fuzz1Pass2Wd";

}  // namespace fuzz
