// One run of the game, built the same way by the window, the scenario runner and the tests:
// the save record, the catalog, the main screen and the splash on one stage. Only the
// platform pieces handed in differ.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/context.hpp"
#include "engine/scheduler.hpp"
#include "engine/sound.hpp"
#include "engine/sound_switch.hpp"
#include "engine/stage.hpp"
#include "game/ad_service.hpp"
#include "game/ajustes.hpp"
#include "game/datos.hpp"
#include "game/global.hpp"
#include "game/logo.hpp"
#include "game/pantalla_principal.hpp"
#include "game/persistence.hpp"
#include "game/tecla.hpp"
#include "game/url_opener.hpp"
#include "platform/sealed_file.hpp"
#include "platform/stored_bytes.hpp"

namespace app {

struct SessionParts {
  engine::SoundBank& sounds;
  engine::ImageStore& images;
  pictolex::AdService& ads;
  pictolex::UrlOpener& urls;
  std::filesystem::path data_dir;
  std::string passphrase;
  platform::KdfCost kdf_cost = platform::KdfCost::game();
  pictolex::Random::SeedSource seed_source;
  std::optional<std::uint64_t> fixed_seed;
  pictolex::Ajustes ajustes;
  // Told of every save from the very first one at start-up (the scenario runner logs them).
  std::function<void()> on_saved;
  // The player's sound setting at start, kept outside the save record; told of each change.
  bool sound_on = true;
  std::function<void(bool)> on_sound_changed = {};
  // Where a failing save is reported, once each time saves start failing or fail anew for
  // another reason, and where a damaged file set aside is named.
  std::ostream* log = nullptr;
  std::string program = "pictolex";
  // Where the sealed record's bytes go, when not "data.dat" in data_dir (the browser's store).
  std::function<std::unique_ptr<platform::StoredBytes>()> save_bytes = {};
};

// Another run of the game holds the data directory; this one touched nothing there.
class AlreadyRunning : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Session {
 public:
  // The stage with the splash alone: cheap, so its first frame can be shown at once.
  explicit Session(SessionParts parts);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  // The rest of the start-up, under the splash: the record, the catalog, the screens. Throws
  // AlreadyRunning when another run holds the data directory.
  void iniciar(std::vector<pictolex::Entrada> catalog);
  [[nodiscard]] bool iniciada() const { return main_ != nullptr; }

  // The system's back key; false when the game should leave.
  [[nodiscard]] bool tecla_atras();
  // A key of a keyboard; false when the game should leave.
  [[nodiscard]] bool tecla(const pictolex::Tecla& tecla);
  // The game came back to the foreground.
  void reanudar();

  [[nodiscard]] engine::Stage& stage() { return stage_; }
  // A layer above everything the game draws, the splash included: where an ad service that
  // draws its own adverts puts them.
  [[nodiscard]] engine::Node& overlay() { return *overlay_; }
  [[nodiscard]] engine::Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] engine::SoundSwitch& sound() { return sound_; }
  [[nodiscard]] pictolex::Persistence& persistence() { return *persistence_; }
  [[nodiscard]] pictolex::Global& global() { return *global_; }
  [[nodiscard]] pictolex::Main& main() { return *main_; }
  // The splash, while it is up.
  [[nodiscard]] pictolex::Logo* logo();

 private:
  // Each change between saving and not saving gets one line.
  void report_saves(std::ostream& log);

  SessionParts parts_;
  engine::SoundSwitch sound_;
  engine::ScopedConnection on_sound_changed_;
  engine::Scheduler scheduler_;
  engine::Context context_;
  std::optional<pictolex::Persistence> persistence_;
  std::optional<pictolex::Global> global_;
  engine::ScopedConnection on_saved_;
  engine::ScopedConnection log_failures_;
  engine::ScopedConnection log_recovery_;
  std::optional<pictolex::FalloAlGuardar> logged_;
  engine::Stage stage_;
  pictolex::Logo* logo_ = nullptr;
  std::weak_ptr<void> logo_vivo_;
  pictolex::Main* main_ = nullptr;
  engine::Node* overlay_ = nullptr;
};

}  // namespace app
