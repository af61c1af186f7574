// The scenario runner's core: runs script commands one at a time against a whole game on
// the virtual clock, and answers with JSON lines.
#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/session.hpp"
#include "app/sim/event_log.hpp"
#include "app/sim/logging_url_opener.hpp"
#include "app/sim/recording_sound_bank.hpp"
#include "app/sim/scripted_ad_service.hpp"
#include "engine/canvas.hpp"
#include "engine/sound.hpp"
#include "engine/stage.hpp"
#include "platform/sealed_file.hpp"
#include "platform/settings_file.hpp"

namespace sim {

// What the runner needs from the platform; the real runner gives it SDL's headless pieces.
struct SimPlatform {
  engine::SoundBank& sounds;
  engine::ImageStore& images;
  std::vector<pictolex::Entrada> catalog;
  // Draws the stage into a picture of `size` pixels, the canvas letterboxed as a window of
  // that size shows it, and writes it to a PNG file; false on failure.
  std::function<bool(engine::Stage&, const std::string& file, engine::Vec2 size)> screenshot;
};

struct SimOptions {
  std::filesystem::path data_dir;
  std::optional<std::uint64_t> seed;
  std::string passphrase;
  platform::KdfCost kdf_cost = platform::KdfCost::game();
  pictolex::Ajustes ajustes;
  // Set by a signal handler: a long wait ends early when it is non-zero.
  const volatile std::sig_atomic_t* stop = nullptr;
  // Where failing saves and damaged files are reported.
  std::ostream* log = nullptr;
};

class Simulator {
 public:
  Simulator(SimPlatform platform, SimOptions options);
  ~Simulator();

  // Runs one line of script, writing any answer to out. Returns an error message, or ""
  // when the line ran.
  std::string run_line(const std::string& line, std::ostream& out);

  [[nodiscard]] app::Session* session() { return session_.get(); }

 private:
  void start();
  std::string press(const std::string& name, std::optional<std::size_t> index);
  std::string key(const std::string& name);
  void tap(engine::Vec2 p);
  void wait(double seconds);
  nlohmann::json state();

  SimPlatform platform_;
  SimOptions options_;
  EventLog log_;
  RecordingSoundBank sounds_;
  ScriptedAdService ads_;
  LoggingUrlOpener urls_{log_};
  std::unique_ptr<platform::SettingsFile> settings_;
  std::unique_ptr<app::Session> session_;
  engine::Vec2 window_size_ = engine::Stage::kCanvasSize;
  std::uint64_t runs_ = 0;
};

}  // namespace sim
