/*
 * Runs a scripted game one command at a time. run_line splits a line into words, checks them and
 * hands the command on, returning an error text when a check fails. Starting builds a session
 * around services that note sounds, saves, ad calls and addresses in one event log, which the log
 * command empties. A restart replaces the session and reads the settings again, while the event
 * log, the window size and the run count carry over.
 */
#include "app/sim/simulator.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/sim/screen_state.hpp"
#include "app/sim/script_text.hpp"
#include "platform/keyboard.hpp"

namespace sim {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  // With no '#' the find gives npos and substr keeps the whole line. A '#' cuts even inside a
  // word: "key a#b" becomes "key" and "a". A line that is all comment yields no words, and
  // run_line then does nothing.
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// The sound bank and the ad service keep pointers to log_, and the first also reads platform_, so
// both must stay declared before them in the class.
Simulator::Simulator(SimPlatform platform, SimOptions options)
    : platform_(std::move(platform)),
      options_(std::move(options)),
      sounds_(platform_.sounds, log_),
      ads_(log_) {}

// Members are destroyed in reverse order of declaration, so the session goes before the settings,
// the services and the log that it calls into.
Simulator::~Simulator() = default;

void Simulator::start() {
  // The old session must be gone before the ad service forgets its listener and the settings
  // object is replaced, because its callbacks use settings_.
  session_.reset();  // a killed process: nothing more is saved
  ads_.reset();
  // Counts from 0 and is never set back: the seed source gives 0x5EED0000 in the first run and
  // 0x5EED0001 after one restart.
  const std::uint64_t run = runs_++;
  // Read again at each start, as a new process would.
  settings_ = std::make_unique<platform::SettingsFile>(options_.data_dir);
  if (options_.log != nullptr && !settings_->problem().empty()) {
    *options_.log << "pictolex-sim: " << settings_->problem() << '\n';
  }
  // Filled by position, so the order must follow the members of SessionParts. The callbacks
  // capture this, so the simulator must stay at one address while a session lives.
  app::SessionParts parts{sounds_, platform_.images, ads_, urls_, options_.data_dir,
                          options_.passphrase, options_.kdf_cost,
                          // A scripted run has no time-based seed: every start draws the same.
                          [run] { return 0x5EED0000u + run; }, options_.seed, options_.ajustes,
                          [this] { log_.add("save"); }, settings_->settings().sound,
                          [this](bool on) {
                            settings_->set_sound(on);
                            log_.add("settings", "sound", on ? "on" : "off");
                          }};
  parts.log = options_.log;
  parts.program = "pictolex-sim";
  session_ = std::make_unique<app::Session>(std::move(parts));
  // The catalog is copied into the call, not moved, because the next restart needs it again.
  session_->iniciar(platform_.catalog);
}

std::string Simulator::run_line(const std::string& line, std::ostream& out) {
  if (line.size() > kMaxLine) {
    return "the line is " + std::to_string(line.size()) + " bytes long, more than " +
           std::to_string(kMaxLine);
  }
  const auto w = words(line);
  if (w.empty()) return {};
  const std::string& cmd = w[0];
  const bool started = session_ != nullptr;
  if (cmd == "start" || cmd == "restart") {
    if (w.size() != 1) return cmd + " takes no arguments";
    if (cmd == "start" && started) return "the game has already started (use restart)";
    if (cmd == "restart" && !started) return "the game has not started";
    start();
    return {};
  }
  // These two come before the test for a started game, as both can answer without a session.
  if ((cmd == "state" || cmd == "log") && w.size() != 1) return cmd + " takes no arguments";
  if (cmd == "state") {
    out << state().dump() << '\n';
    return {};
  }
  if (cmd == "log") {
    out << nlohmann::json{{"events", log_.take()}}.dump() << '\n';
    return {};
  }
  // From here on session_ is not null, and the commands below rely on that. An unknown command
  // given before the start gets this message too.
  if (!started) return "the game has not started: '" + cmd + "' needs 'start' first";
  if (cmd == "press") {
    if (w.size() < 2 || w.size() > 3) return "usage: press NAME [INDEX]";
    std::optional<std::size_t> index;
    if (w.size() == 3) {
      index = parse_index(w[2]);
      if (!index) return "press: INDEX must be a whole number: " + w[2];
    }
    return press(w[1], index);
  }
  if (cmd == "tap") {
    if (w.size() != 3) return "usage: tap X Y";
    const auto x = parse_real(w[1]);
    const auto y = parse_real(w[2]);
    const auto near = [](std::optional<double> v) { return v && std::abs(*v) <= 100000; };
    if (!near(x) || !near(y)) return "tap: X and Y must be numbers from -100000 to 100000";
    tap({static_cast<float>(*x), static_cast<float>(*y)});
    return {};
  }
  if (cmd == "wait") {
    // A wrong word count becomes an empty optional, so the next test covers count, form and range
    // together; resize does the same.
    const auto s = w.size() == 2 ? parse_real(w[1]) : std::nullopt;
    if (!s || *s < 0 || *s > 86400) return "usage: wait SECONDS (0 to 86400)";
    wait(*s);
    return {};
  }
  if (cmd == "key") {
    if (w.size() != 2) return "usage: key NAME";
    return key(w[1]);
  }
  if (cmd == "ad") {
    if (w.size() < 2) return "usage: ad EVENT [ARGS]";
    return ads_.report(w[1], {w.begin() + 2, w.end()});
  }
  if (cmd == "resize") {
    const auto width = w.size() == 3 ? parse_index(w[1]) : std::nullopt;
    const auto height = w.size() == 3 ? parse_index(w[2]) : std::nullopt;
    if (!width || !height || *width < 1 || *height < 1 || *width > 8192 || *height > 8192) {
      return "usage: resize W H (1 to 8192 pixels each)";
    }
    // Only noted: the session is not told. The size is used by later screenshots and shown by
    // state.
    window_size_ = {static_cast<float>(*width), static_cast<float>(*height)};
    return {};
  }
  if (cmd == "screenshot") {
    if (w.size() != 2) return "usage: screenshot FILE";
    if (!platform_.screenshot || !platform_.screenshot(session_->stage(), w[1], window_size_)) {
      return "screenshot: could not write " + w[1];
    }
    return {};
  }
  return "unknown command: " + cmd;
}

std::string Simulator::press(const std::string& name, std::optional<std::size_t> index) {
  engine::Stage& stage = session_->stage();
  // The search and the tap both work from global_rect, so positions must be up to date first.
  stage.layout();
  const auto target = find_element(stage.root(), name, index);
  if (!target) return target.error;
  // The tap goes to a point, not to the node, so press returns "" whether or not the element
  // reacted.
  tap(target.node->global_rect().center());
  return {};
}

std::string Simulator::key(const std::string& name) {
  // Script words hold no spaces: "AC_Back" and "Keypad_Enter" stand for SDL's "AC Back"...
  std::string sdl_name = name;
  std::replace(sdl_name.begin(), sdl_name.end(), '_', ' ');
  const auto code = platform::key_named(sdl_name);
  if (!code) return "key: unknown key " + name;
  if (platform::toggles_fullscreen(*code)) {
    log_.add("fullscreen");  // the window's own key; the runner has no window to change
    return {};
  }
  const auto tecla = platform::tecla_for(*code);
  // Where the back key would leave the game, the log says so and the run goes on.
  if (tecla && !session_->tecla(*tecla)) log_.add("quit");
  return {};
}

// No virtual time passes between down and up; a script that wants to see what follows has to wait.
void Simulator::tap(engine::Vec2 p) {
  session_->stage().pointer_down(p);
  session_->stage().pointer_up(p);
}

void Simulator::wait(double seconds) {
  // A second at a time, so that a signal ends even a day-long wait at once.
  while (seconds > 0) {
    if (options_.stop != nullptr && *options_.stop != 0) return;
    // A wait of 2.5 runs as 1, 1 and 0.5. The last step is exactly what remains, so the loop ends
    // at zero.
    const double step = seconds > 1 ? 1 : seconds;
    session_->stage().advance_for(step);
    seconds -= step;
  }
}

nlohmann::json Simulator::state() {
  // Before the first start the answer has just these three keys, without settings, window or save.
  if (!session_) return {{"t", 0}, {"record", nullptr}, {"screen", nlohmann::json::object()}};
  const pictolex::Persistence& p = session_->persistence();
  nlohmann::json aside = nlohmann::json::array();
  // File names alone, so the output does not depend on where the data directory is.
  for (const auto& a : p.apartados()) aside.push_back(a.filename().string());
  // Indexed by the numeric value of origen(), so the names must keep the order of that enum, and a
  // new value needs its name here or the read runs past the array.
  static constexpr const char* kOrigen[] = {"stored", "previous", "fresh", "unread"};
  // "failing" holds the reason of the current save failure, or null when there is none.
  return {{"t", session_->scheduler().now()},
          {"record", record_state(p.registro())},
          {"settings", {{"sound", session_->sound().on()}}},
          {"window", {{"w", window_size_.x}, {"h", window_size_.y}}},
          {"screen", screen_state(session_->main(), session_->logo())},
          {"save",
           {{"loaded", kOrigen[static_cast<int>(p.origen())]},
            {"set_aside", aside},
            {"failing", p.fallo() ? nlohmann::json(p.fallo()->motivo) : nlohmann::json()}}}};
}

}  // namespace sim
