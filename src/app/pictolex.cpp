// pictolex: the game in a window with the phone's portrait layout.
#include <SDL.h>

#include <cstring>
#include <iostream>
#include <string>

#include "app/catalog_file.hpp"
#include "app/required_assets.hpp"
#include "app/session.hpp"
#include "build_settings.hpp"
#include "platform/ad_simulator.hpp"
#include "platform/assets.hpp"
#include "platform/data_directory.hpp"
#include "platform/frame_clock.hpp"
#include "platform/mixer_sound_bank.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl_image_store.hpp"
#include "platform/url_opener.hpp"
#include "platform/window.hpp"

namespace {

constexpr int kAlreadyRunning = 3;

void fail(const std::string& message) {
  std::cerr << "pictolex: " << message << '\n';
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pictolex", message.c_str(), nullptr);
}

// SDL falls back to a window nobody sees when there is no display; unless a driver was asked
// for by name, that is no way to play.
bool has_display() {
  if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "offscreen") != 0 &&
         std::strcmp(driver, "dummy") != 0;
}

constexpr const char* kNoDisplay =
    "no display found. On a machine without one, run the game under a virtual display: "
    "xvfb-run pictolex (or choose a video driver with SDL_VIDEODRIVER)";

int run() {
  std::unique_ptr<platform::Runtime> runtime;
  try {
    runtime = std::make_unique<platform::Runtime>(platform::Runtime::Mode::windowed);
  } catch (const std::exception& e) {
    std::cerr << "pictolex: " << e.what() << "\npictolex: " << kNoDisplay << '\n';
    return 1;
  }
  if (!has_display()) {
    std::cerr << "pictolex: " << kNoDisplay << '\n';
    return 1;
  }
  const platform::Assets assets;
  if (const std::string missing = app::check_required_assets(assets); !missing.empty()) {
    fail(missing);
    return 1;
  }
  platform::Window window(assets);
  platform::MixerSoundBank sounds(assets);
  platform::SdlImageStore images;
  // No ad network on the desktop: the simulator stands in for one, drawn over the game.
  platform::AdSimulatorOptions ad_options = build_settings::ad_simulator();
  ad_options.seed = platform::time_seed();
  platform::AdSimulator ads(ad_options);
  platform::SdlUrlOpener urls;
  app::SessionParts parts{sounds,
                          images,
                          ads,
                          urls,
                          platform::data_directory(),
                          build_settings::save_passphrase(),
                          platform::KdfCost::interactive(),
                          [] { return platform::time_seed(); },
                          std::nullopt,
                          build_settings::ajustes(),
                          {}};
  parts.log = &std::cerr;
  app::Session session(std::move(parts));
  ads.attach(session.scheduler(), session.overlay());
  // The splash is on screen before anything slow runs: the catalog, the key, the pictures.
  window.present([&](engine::Canvas& canvas) { session.stage().draw(canvas); });
  auto catalog = app::read_catalog(assets);
  if (!catalog.ok()) {
    fail(catalog.error);
    return 1;
  }
  try {
    session.iniciar(std::move(catalog.entradas));
  } catch (const app::AlreadyRunning& e) {
    fail(e.what());
    return kAlreadyRunning;
  }
  // SIGINT and SIGTERM arrive as a quit event (SDL's own handlers): the loop below ends at
  // once, and the record is already on disk.

  platform::FrameClock clock;
  for (bool running = true; running;) {
    const Uint64 frame_start = SDL_GetTicks64();
    for (const platform::WindowEvent& e : window.poll()) {
      using Kind = platform::WindowEvent::Kind;
      switch (e.kind) {
        case Kind::pointer_down:
          session.stage().pointer_down(e.position);
          break;
        case Kind::pointer_up:
          session.stage().pointer_up(e.position);
          break;
        case Kind::back:
          // On the main menu the back key leaves, as a phone's root screen does; the
          // record is already saved.
          if (!ads.back_key() && !session.tecla_atras()) running = false;
          break;
        case Kind::quit:
          running = false;
          break;
        case Kind::paused:
          break;
        case Kind::resumed:
          clock.restart();
          session.reanudar();
          break;
      }
    }
    session.stage().advance(clock.tick());
    window.present([&](engine::Canvas& canvas) { session.stage().draw(canvas); });
    // Without vsync (a software renderer, a virtual display) keep to about 60 frames a
    // second instead of spinning; in the background, idle.
    const Uint64 budget = window.in_background() ? 100 : 16;
    const Uint64 spent = SDL_GetTicks64() - frame_start;
    if (spent < budget) SDL_Delay(static_cast<Uint32>(budget - spent));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "pictolex " << build_settings::version() << "\nresources: \""
              << platform::Assets().root() << "\"\n";
    return 0;
  }
  if (argc > 1) {
    std::cerr << "usage: pictolex [--version]\n";
    return 2;
  }
  try {
    return run();
  } catch (const std::exception& e) {
    fail(e.what());
    return 1;
  }
}
