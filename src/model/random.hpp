// The game's one random generator: uniform integers and shuffles, reseeded from an injected
// time-based source (or a fixed seed, for tests and scripted runs).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace pictolex {

class Random {
 public:
  using SeedSource = std::function<std::uint64_t()>;

  // With a fixed seed, randomize() always restarts from it; otherwise it asks the source.
  explicit Random(SeedSource source, std::optional<std::uint64_t> fixed_seed = std::nullopt)
      : source_(std::move(source)), fixed_seed_(fixed_seed) {
    randomize();
  }

  void randomize() { engine_.seed(fixed_seed_ ? *fixed_seed_ : source_()); }
  void seed(std::uint64_t s) { engine_.seed(s); }

  // A uniformly drawn non-negative 32-bit integer.
  std::uint32_t randi() { return static_cast<std::uint32_t>(engine_() >> 32); }

  // Uniform in [0, n); n must be positive. Drawn by rejection from the engine's own output,
  // which the standard fixes, so one seed deals the same game under every standard library.
  std::size_t below(std::size_t n) {
    const std::uint64_t range = n;
    // 2^64 mod range: the draws below it would make the low results likelier.
    const std::uint64_t sesgo = (0 - range) % range;
    std::uint64_t x = engine_();
    while (x < sesgo) x = engine_();
    return static_cast<std::size_t>(x % range);
  }

  // Fisher-Yates, so every order is equally likely.
  template <typename T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      using std::swap;
      swap(items[i - 1], items[below(i)]);
    }
  }

 private:
  SeedSource source_;
  std::optional<std::uint64_t> fixed_seed_;
  std::mt19937_64 engine_;
};

}  // namespace pictolex
