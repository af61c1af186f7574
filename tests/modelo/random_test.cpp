#include "model/random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

namespace {

using pictolex::Random;

std::vector<int> iota_vector(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

std::vector<std::uint32_t> draws(Random& r, int n) {
  std::vector<std::uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.randi());
  return out;
}

TEST(Random, ShuffleIsAPermutation) {
  Random random([] { return 1234u; });
  for (const int n : {0, 1, 2, 7, 100}) {
    auto v = iota_vector(n);
    random.shuffle(v);
    auto sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, iota_vector(n)) << "n = " << n;
  }
}

TEST(Random, ShuffleReachesEveryOrderIncludingTheIdentity) {
  // With a fixed seed this is deterministic; the bounds are loose (expected 1000 each) and
  // catch a biased or off-by-one shuffle, such as one that never leaves an item in place.
  Random random([] { return 0u; }, 42);
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; ++i) {
    auto v = iota_vector(3);
    random.shuffle(v);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

TEST(Random, FixedSeedReproducesTheSameSequence) {
  Random a([] { return 1u; }, 99);
  Random b([] { return 2u; }, 99);
  EXPECT_EQ(draws(a, 20), draws(b, 20)) << "the fixed seed wins over the source";
  auto va = iota_vector(50);
  auto vb = iota_vector(50);
  a.shuffle(va);
  b.shuffle(vb);
  EXPECT_EQ(va, vb);

  const auto first = draws(a, 20);
  a.randomize();  // restarts from the fixed seed
  Random fresh([] { return 3u; }, 99);
  EXPECT_EQ(draws(a, 20), draws(fresh, 20));
  EXPECT_NE(first, draws(fresh, 20));
}

TEST(Random, WithoutAFixedSeedEachRandomizeAsksTheSource) {
  std::uint64_t next = 10;
  int asked = 0;
  Random r([&] {
    ++asked;
    return next++;
  });
  const auto from_10 = draws(r, 10);
  r.randomize();
  const auto from_11 = draws(r, 10);
  EXPECT_EQ(asked, 2);
  EXPECT_NE(from_10, from_11);
  Random same([] { return 11u; });
  EXPECT_EQ(draws(same, 10), from_11);
}

TEST(Random, SeedRestartsTheSequence) {
  Random r([] { return 5u; });
  r.seed(77);
  const auto once = draws(r, 10);
  r.seed(77);
  EXPECT_EQ(draws(r, 10), once);
}

TEST(Random, BelowStaysInRangeAndCoversIt) {
  Random r([] { return 8u; });
  std::vector<int> hits(5, 0);
  for (int i = 0; i < 1000; ++i) {
    const std::size_t v = r.below(5);
    ASSERT_LT(v, 5u);
    ++hits[v];
  }
  for (const int h : hits) EXPECT_GT(h, 0);
  EXPECT_EQ(r.below(1), 0u);
}

}  // namespace

// The engine's output is fixed by the standard and the bounded draw is made from it alone, so
// these hold under every standard library (the browser's build runs them too).
TEST(Random, OneSeedDrawsTheSameEverywhere) {
  Random r([] { return 0u; }, 5489);  // the engine's default seed
  std::uint32_t ultima = 0;
  for (int i = 0; i < 10000; ++i) ultima = r.randi();
  // The standard's value for the 10000th output of this engine, top half.
  EXPECT_EQ(ultima, static_cast<std::uint32_t>(9981545732273789042ull >> 32));

  Random d([] { return 0u; }, 2024);
  std::vector<std::size_t> tiradas;
  for (const std::size_t n : {2u, 6u, 12u, 26u, 1000u}) tiradas.push_back(d.below(n));
  EXPECT_EQ(tiradas, (std::vector<std::size_t>{0, 1, 5, 2, 12}));
  Random e([] { return 0u; }, 2024);
  for (int i = 0; i < 6; ++i) e.below(2);
  std::vector<int> v = iota_vector(6);
  e.shuffle(v);
  EXPECT_EQ(v, (std::vector<int>{3, 5, 1, 2, 0, 4}));
  if constexpr (sizeof(std::size_t) == 8) {
    // A range just over half of 2^64 rejects about half the engine's outputs.
    const auto grande = static_cast<std::size_t>((std::uint64_t{1} << 63) + 1);
    EXPECT_EQ(static_cast<std::uint64_t>(d.below(grande)), 8051095108669059607ull);
  }
}
