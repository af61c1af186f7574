// pictolex: the game in a window with the phone's portrait layout.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "app/catalog_file.hpp"
#include "app/frame_loop.hpp"
#include "app/required_assets.hpp"
#include "app/sdl_loop_platform.hpp"
#include "app/session.hpp"
#include "build_settings.hpp"
#include "game/texto.hpp"
#include "platform/ad_simulator.hpp"
#include "platform/assets.hpp"
#include "platform/data_directory.hpp"
#include "platform/frame_clock.hpp"
#include "platform/message_box.hpp"
#include "platform/mixer_sound_bank.hpp"
#include "platform/no_ad_service.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl_image_store.hpp"
#include "platform/settings_file.hpp"
#include "platform/url_opener.hpp"
#include "platform/window.hpp"

namespace {

// The loop's sleep as SDL's event wait takes it: whole milliseconds, never early (a wait
// woken before its time would only turn the loop once more for nothing); -1 waits for input.
int wait_ms(double seconds) {
  if (std::isinf(seconds)) return -1;
  constexpr double kLongest = 24 * 3600 * 1000.0;
  return static_cast<int>(std::min(std::ceil(std::max(seconds, 0.0) * 1000), kLongest));
}

// For the start-up benchmark: the steady clock's time once the first frame is shown.
void report_frame_shown() {
  std::cout << "first_frame_ns "
            << std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
                   .count()
            << std::endl;
}

constexpr int kAlreadyRunning = 3;

void fail(const std::string& raw) {
  const std::string message = pictolex::imprimible(raw, 1000);
  std::cerr << "pictolex: " << message << '\n';
  platform::show_error_box("Pictolex", message);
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

int run(bool report_first_frame) {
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
  const std::filesystem::path data_dir = platform::data_directory();
  platform::SettingsFile settings(data_dir);
  if (!settings.problem().empty()) std::cerr << "pictolex: " << settings.problem() << '\n';
  platform::Window window(assets, settings.settings().window);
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
                          data_dir,
                          build_settings::save_passphrase(),
                          platform::KdfCost::game(),
                          [] { return platform::time_seed(); },
                          std::nullopt,
                          build_settings::ajustes(),
                          {},
                          settings.settings().sound,
                          [&settings](bool on) { settings.set_sound(on); }};
  parts.log = &std::cerr;
  app::Session session(std::move(parts));
  ads.attach(session.scheduler(), session.overlay());
  // The splash is on screen before anything slow runs: the catalog, the key, the pictures.
  window.present([&](engine::Canvas& canvas) { session.stage().draw(canvas); });
  if (report_first_frame) report_frame_shown();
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

  app::SdlLoopPlatform loop_platform(window, sounds, images, &ads);
  app::FrameLoop loop(session, loop_platform, {.stand_still_unfocused = true});
  // On the main menu the back key leaves, as a phone's root screen does; the record is
  // already saved.
  while (loop.frame(window.wait(wait_ms(loop.sleep_for()))) == app::FrameLoop::Outcome::go_on) {
  }
  settings.set_window(window.placement());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::ignore_file_size_signal();
  // For the start-up benchmark: prints the steady clock's time once the first frame is shown.
  const bool report_first_frame = argc == 2 && std::string_view(argv[1]) == "--report-first-frame";
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "pictolex " << build_settings::version() << "\nresources: \""
              << platform::Assets().root() << "\"\n";
    return 0;
  }
  if (argc > 1 && !report_first_frame) {
    std::cerr << "usage: pictolex [--version]\n";
    return 2;
  }
  try {
    return run(report_first_frame);
  } catch (const std::exception& e) {
    fail(e.what());
    return 1;
  }
}
