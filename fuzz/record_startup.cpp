// A sealed record of any content through the game's whole start-up and a little play: a
// record the decoder accepts but the game cannot use is the real risk, so whatever the decoder
// lets through must start, restore and play without a fault.
#include <cstddef>
#include <cstdint>

#include "app/session.hpp"
#include "app/sim/event_log.hpp"
#include "app/sim/logging_url_opener.hpp"
#include "fuzz_support.hpp"
#include "model/datos_cbor.hpp"
#include "platform/no_ad_service.hpp"
#include "support/fake_image_store.hpp"
#include "support/fake_sound_bank.hpp"

namespace {

struct Run {
  test_support::FakeSoundBank sounds{0.05};
  test_support::FakeImageStore images;
  platform::NoAdService ads;
  sim::EventLog log;
  sim::LoggingUrlOpener urls{log};
  std::unique_ptr<app::Session> session;

  explicit Run(const std::filesystem::path& dir) {
    session = std::make_unique<app::Session>(app::SessionParts{sounds,
                                                               images,
                                                               ads,
                                                               urls,
                                                               dir,
                                                               fuzz::kPass,
                                                               platform::KdfCost::minimum(),
                                                               [] { return std::uint64_t{1}; },
                                                               std::uint64_t{1},
                                                               pictolex::Ajustes{},
                                                               {}});
    session->iniciar(fuzz::catalogo());
  }
};

engine::Node* named(engine::Node& node, const std::string& name) {
  for (const auto& child : node.children()) {
    if (child->name() == name) return child.get();
    if (engine::Node* found = named(*child, name)) return found;
  }
  return nullptr;
}

void tap(app::Session& s, engine::Vec2 p) {
  s.stage().pointer_down(p);
  s.stage().pointer_up(p);
}

// Past the splash and the menu, then taps where the letters, boxes, photos and buttons are,
// with time for each to act.
void play(app::Session& s) {
  s.stage().advance_for(2);
  if (engine::Node* jugar = named(s.stage().root(), "BotonJugar")) {
    tap(s, jugar->global_rect().center());
  }
  s.stage().advance_for(1);
  const engine::Vec2 taps[] = {{70, 1000}, {160, 1000}, {250, 1100}, {340, 1000}, {300, 870},
                               {200, 300}, {200, 300},  {640, 1050}, {60, 60},    {360, 900}};
  for (const auto& p : taps) {
    tap(s, p);
    s.stage().advance_for(0.2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const auto dir = fuzz::scratch() / "seed";
  fuzz::clear(dir);
  std::vector<std::vector<std::uint8_t>> seeds{pictolex::DatosCbor().encode(pictolex::Datos{})};
  {
    Run run(dir);  // a first start: level 1 set up
    seeds.push_back(pictolex::DatosCbor().encode(run.session->persistence().registro()));
    play(*run.session);
    seeds.push_back(pictolex::DatosCbor().encode(run.session->persistence().registro()));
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
