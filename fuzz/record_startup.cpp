// A sealed record of any content through the game's whole start-up and a little play: a
// record the decoder accepts but the game cannot use is the real risk, so whatever the decoder
// lets through must start, restore and play without a fault.
#include <cstddef>
#include <cstdint>

#include "app/session.hpp"
#include "fuzz_support.hpp"
#include "game/datos_cbor.hpp"
#include "platform/no_ad_service.hpp"
#include "support/fake_image_store.hpp"
#include "support/fake_sound_bank.hpp"

namespace {

struct Run {
  test_support::FakeSoundBank sounds{0.05};
  test_support::FakeImageStore images;
  platform::NoAdService ads;
  std::unique_ptr<app::Session> session;

  explicit Run(const std::filesystem::path& dir) {
    session = std::make_unique<app::Session>(app::SessionParts{
        sounds, images, ads, dir, fuzz::kPass, platform::KdfCost::minimum(), fuzz::catalogo(),
        [] { return std::uint64_t{1}; }, std::uint64_t{1}, {}, {}});
  }
};

// Taps where the letters, boxes, photos and buttons are, with time for each to act.
void play(app::Session& s) {
  const engine::Vec2 taps[] = {{70, 1000}, {160, 1000}, {250, 1100}, {340, 1000}, {300, 870},
                               {200, 300}, {200, 300},  {640, 1050}, {60, 60},    {360, 900}};
  for (const auto& p : taps) {
    s.stage().pointer_down(p);
    s.stage().pointer_up(p);
    for (int i = 0; i < 12; ++i) s.stage().advance(1.0 / 60);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto dir = fuzz::scratch() / "seed";
  fuzz::clear(dir);
  std::vector<std::vector<std::uint8_t>> seeds{pictolex::DatosCbor().encode(pictolex::Datos{})};
  {
    Run run(dir);  // a first start: level 1 set up
    seeds.push_back(pictolex::DatosCbor().encode(run.session->persistence().data));
    play(*run.session);
    seeds.push_back(pictolex::DatosCbor().encode(run.session->persistence().data));
  }
  fuzz::write_seeds(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto dir = fuzz::scratch() / "run";
  fuzz::clear(dir);
  {
    platform::SealedFile file(dir / "data.dat", fuzz::kPass, platform::KdfCost::minimum());
    if (!file.write(std::span<const std::uint8_t>(data, size))) __builtin_trap();
  }
  Run run(dir);
  play(*run.session);
  return 0;
}
