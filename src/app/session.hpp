// One run of the game, built the same way by the window, the scenario runner and the tests:
// the save record, the catalog, the ad adapter and the main screen on one stage. Only the
// platform pieces handed in differ.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.hpp"
#include "engine/context.hpp"
#include "engine/scheduler.hpp"
#include "engine/sound.hpp"
#include "engine/stage.hpp"
#include "game/datos.hpp"
#include "game/global.hpp"
#include "game/pantalla_principal.hpp"
#include "game/persistence.hpp"
#include "game/publicidad.hpp"
#include "platform/sealed_file.hpp"

namespace app {

struct SessionParts {
  engine::SoundBank& sounds;
  engine::ImageStore& images;
  pictolex::AdService& ads;
  std::filesystem::path data_dir;
  std::string passphrase;
  platform::KdfCost kdf_cost = platform::KdfCost::interactive();
  std::vector<pictolex::Entrada> catalog;
  pictolex::Random::SeedSource seed_source;
  std::optional<std::uint64_t> fixed_seed;
  pictolex::AdSettings ad_settings;
  // Told of every save from the very first one at start-up (the scenario runner logs them).
  std::function<void()> on_saved;
};

class Session {
 public:
  // Runs the whole start-up sequence: record, ad service, screens, main screen.
  explicit Session(SessionParts parts);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  [[nodiscard]] engine::Stage& stage() { return stage_; }
  [[nodiscard]] engine::Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] pictolex::Persistence& persistence() { return persistence_; }
  [[nodiscard]] pictolex::Global& global() { return global_; }
  [[nodiscard]] pictolex::Main& main() { return *main_; }

 private:
  engine::Scheduler scheduler_;
  engine::Context context_;
  pictolex::Persistence persistence_;
  pictolex::Global global_;
  pictolex::Publicidad publicidad_;
  engine::ScopedConnection on_saved_;
  engine::Stage stage_;
  pictolex::Main* main_ = nullptr;
};

}  // namespace app
