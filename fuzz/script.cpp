// The scenario runner's script reader on any text, each line it accepts run against a whole
// game. Only the length of waits is bounded here, to keep each input quick.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/sim/script_text.hpp"
#include "app/sim/simulator.hpp"
#include "fuzz_support.hpp"
#include "support/fake_image_store.hpp"
#include "support/fake_sound_bank.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::write_seeds({
      fuzz::bytes_of("start\nstate\npress Letra 3\nwait 0.5\nlog\npress Casilla 0\n"),
      fuzz::bytes_of("start\ntap 100 1000\ntap 300 870\nrestart\nstate # comment\n"),
      fuzz::bytes_of("start\npress Foto 1\nwait 1\npress FotoAmpliada\nad rewarded_loaded\n"),
      fuzz::bytes_of("state\nad interstitial_failed 3\nscreenshot x.png\n"),
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static test_support::FakeSoundBank sounds{0.05};
  static test_support::FakeImageStore images;
  static const auto dir = fuzz::scratch() / "script";
  fuzz::clear(dir);
  sim::Simulator simulator(
      sim::SimPlatform{sounds, images, fuzz::catalogo(),
                       [](engine::Stage&, const std::string&, engine::Vec2) { return false; }},
      sim::SimOptions{dir, 1, fuzz::kPass, platform::KdfCost::minimum(), pictolex::Ajustes{},
                      nullptr, nullptr});
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  std::string line;
  for (int n = 0; n < 40 && std::getline(in, line); ++n) {
    std::istringstream words(line);
    std::string first, second;
    words >> first >> second;
    if (first == "wait") {
      const auto s = sim::parse_real(second);
      if (s && *s > 3) continue;
    }
    if (!simulator.run_line(line, out).empty()) break;  // the runner stops at a refused line
  }
  return 0;
}
