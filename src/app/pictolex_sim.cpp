// pictolex-sim: the whole game headless on a virtual clock, driven by a script read one line
// at a time from a file or standard input. See README.md for the commands.
#include <SDL.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/catalog_file.hpp"
#include "app/required_assets.hpp"
#include "app/sim/script_text.hpp"
#include "app/sim/simulator.hpp"
#include "build_settings.hpp"
#include "game/texto.hpp"
#include "platform/assets.hpp"
#include "platform/offscreen.hpp"
#include "platform/runtime.hpp"
#include "platform/sdl_image_store.hpp"
#include "platform/silent_sound_bank.hpp"

namespace {

constexpr const char* kUsage =
    "usage: pictolex-sim --data-dir DIR [--seed N] [SCRIPT]\n"
    "       pictolex-sim --version\n"
    "Runs the game headless; reads commands from SCRIPT, or standard input when absent.\n";
// An exit code of its own, so a caller can tell a data folder in use from a failure (1) or a usage
// error (2).
constexpr int kAlreadyRunning = 3;

// The signal that asked the runner to stop, or 0. A signal handler may only set such a flag.
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void on_stop_signal(int sig) {
  // Only the number is stored; main tests it between steps and does the printing there, which a
  // handler may not safely do.
  stop_signal = sig;
}

// Without SA_RESTART, so a read of the script that is waiting returns at once.
void handle_stop_signals() {
  struct sigaction action {};
  action.sa_handler = on_stop_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

// An empty script means standard input; a seed without a value means that none was given on the
// command line.
struct Arguments {
  std::string data_dir;
  std::optional<std::uint64_t> seed;
  std::string script;
};

// Gives nothing for an unknown option, an option whose value is missing, a second script or an
// absent or empty data folder; main then prints the usage and returns 2. A repeated option keeps
// its last value.
std::optional<Arguments> parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc) {
      a.data_dir = argv[++i];
    } else if (arg == "--seed" && i + 1 < argc) {
      const std::string v = argv[++i];
      std::uint64_t s = 0;
      const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      // The whole text must be a number that fits in 64 bits: "12x" stops at the x, before the end
      // of the text, and "-1" fails at once because the type is unsigned.
      if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
      a.seed = s;
    } else if (!arg.empty() && arg[0] != '-' && a.script.empty()) {
      a.script = arg;
    } else {
      return std::nullopt;
    }
  }
  if (a.data_dir.empty()) return std::nullopt;
  return a;
}

// The shell's convention for a program ended by a signal: SIGINT (2) gives 130 and SIGTERM (15)
// gives 143.
int stopped() {
  std::cerr << "pictolex-sim: stopped by signal " << stop_signal << '\n';
  return 128 + stop_signal;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "pictolex-sim " << build_settings::version() << "\nresources: \""
              << platform::Assets().root() << "\"\n";
    return 0;
  }
  const auto args = parse(argc, argv);
  if (!args) {
    std::cerr << kUsage;
    return 2;
  }
  std::ifstream file;
  if (!args->script.empty()) {
    std::error_code ec;
    // The error code form returns false instead of throwing, which matters here because this runs
    // outside the try block below. A folder is refused too, as it holds no lines to read.
    if (!std::filesystem::is_regular_file(args->script, ec)) {
      std::cerr << "pictolex-sim: " << pictolex::imprimible(args->script)
                << " is not a script file (a regular file of commands)\n";
      return 2;
    }
    file.open(args->script);
    if (!file) {
      std::cerr << "pictolex-sim: cannot open " << pictolex::imprimible(args->script) << '\n';
      return 2;
    }
  }
  std::istream& in = args->script.empty() ? std::cin : file;

  // Installed ahead of the slow set-up: a signal that arrives during it is kept in the flag, and
  // the loop below then ends before it reads a line.
  handle_stop_signals();
  platform::ignore_file_size_signal();
  // SDL's own handlers would turn the signals into events that nothing here reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  try {
    platform::Runtime runtime(platform::Runtime::Mode::headless);
    const platform::Assets assets;
    auto catalog = app::read_catalog(assets);
    if (!catalog.ok()) {
      std::cerr << "pictolex-sim: " << pictolex::imprimible(catalog.error, 1000) << '\n';
      return 1;
    }
    if (const std::string missing = app::check_required_assets(assets); !missing.empty()) {
      std::cerr << "pictolex-sim: " << pictolex::imprimible(missing, 1000) << '\n';
      return 1;
    }
    platform::SilentSoundBank sounds(assets);
    platform::SdlImageStore images;
    // Made on the first screenshot only (most scripts never draw), and again for a new size.
    std::unique_ptr<platform::Offscreen> offscreen;
    engine::Vec2 offscreen_size;
    // The drawing callback holds references to the assets, the offscreen and its size, so these
    // are declared before the simulator and outlive it.
    sim::SimPlatform platform{
        sounds, images, std::move(catalog.entradas),
        [&](engine::Stage& stage, const std::string& png, engine::Vec2 size) {
          // The stored size means something only once an offscreen exists, so that is tested
          // first. Two screenshots of the same size share one offscreen; a change in either
          // dimension replaces it and its letterbox.
          if (!offscreen || offscreen_size.x != size.x || offscreen_size.y != size.y) {
            offscreen = std::make_unique<platform::Offscreen>(assets, size);
            offscreen->set_letterbox(platform::fit_canvas(size, engine::Stage::kCanvasSize));
            offscreen_size = size;
          }
          offscreen->render([&](engine::Canvas& canvas) { stage.draw(canvas); });
          return offscreen->save_png(png);
        }};
    sim::SimOptions options{args->data_dir, args->seed, build_settings::save_passphrase(),
                            platform::KdfCost::interactive(), build_settings::ajustes()};
    // The simulator gets the address of the flag, not a copy, so a signal that arrives while a
    // line runs is visible to it.
    options.stop = &stop_signal;
    options.log = &std::cerr;
    sim::Simulator simulator(std::move(platform), std::move(options));

    std::string line;
    // The number counts from 1 and goes up with each line read, so messages point at the script's
    // own line.
    for (long number = 1; stop_signal == 0; ++number) {
      const sim::LineRead read = sim::read_line(in, line);
      // The flag is tested again after the read, which may have waited a long time: a line that
      // came in together with the signal is not run.
      if (read == sim::LineRead::end || stop_signal != 0) break;
      if (read == sim::LineRead::too_long) {
        std::cerr << "pictolex-sim: line " << number << ": the line is longer than "
                  << sim::kMaxLine << " bytes; the script stops here\n";
        return 1;
      }
      const std::string error = simulator.run_line(line, std::cout);
      // Flushed after each line, so a program that drives the game through a pipe sees the answer
      // before it sends the next command, and output comes ahead of the error it led to.
      std::cout.flush();
      // Tested before the error, so a line cut short by a signal ends with the signal's exit code
      // and not as a failed command.
      if (stop_signal != 0) break;
      if (!error.empty()) {
        std::cerr << "pictolex-sim: line " << number << ": " << pictolex::imprimible(error) << '\n';
        return 1;
      }
    }
    // Comes before the stream's own state, since a read broken off by the signal may look like a
    // read failure.
    if (stop_signal != 0) return stopped();
    if (in.bad()) {
      std::cerr << "pictolex-sim: the script could not be read to its end\n";
      return 1;
    }
  } catch (const app::AlreadyRunning& e) {
    // Handlers are tried in order, so this one stands ahead of the general one to keep its exit
    // code.
    std::cerr << "pictolex-sim: " << e.what() << '\n';
    return kAlreadyRunning;
  } catch (const std::exception& e) {
    std::cerr << "pictolex-sim: " << pictolex::imprimible(e.what()) << '\n';
    return 1;
  }
  return 0;
}
