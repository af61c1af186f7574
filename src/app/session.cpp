/*
 * Brings the game up in two steps: the constructor builds the stage with the splash and the
 * overlay, enough to draw a frame, and a later call opens the save and puts the main screen
 * beneath them. Until that screen exists and the splash is gone, keys are swallowed; afterwards
 * they go to the main screen.
 */
#include "app/session.hpp"

#include <memory>
#include <utility>

namespace app {

Session::Session(SessionParts parts)
    : parts_(std::move(parts)),
      sound_(parts_.sounds, parts_.sound_on),
      context_{scheduler_, sound_, parts_.images},
      stage_(scheduler_) {
  if (parts_.on_sound_changed) {
    on_sound_changed_ = sound_.changed().connect(std::move(parts_.on_sound_changed));
  }
  logo_ = &stage_.root().emplace_child<pictolex::Logo>(context_, parts_.ajustes.periodo_logo);
  // The token tells when the splash has been destroyed, which the plain pointer cannot.
  logo_vivo_ = logo_->lifetime().token();
  overlay_ = &stage_.root().emplace_child<engine::Node>("Overlay");
  overlay_->set_rect({0, 0, engine::Stage::kCanvasSize.x, engine::Stage::kCanvasSize.y});
  stage_.layout();
}

// Can run only once for a session: it wipes the pass phrase and moves the seed source and the save
// callback out of the parts.
void Session::iniciar(std::vector<pictolex::Entrada> catalog) {
  const auto file = parts_.data_dir / "data.dat";
  persistence_.emplace(
      parts_.save_bytes
          ? std::make_unique<platform::SealedFile>(parts_.save_bytes(), file, parts_.passphrase,
                                                   parts_.kdf_cost)
          : std::make_unique<platform::SealedFile>(file, parts_.passphrase, parts_.kdf_cost));
  // From here on the pass phrase lives only in the sealed file's guarded memory.
  platform::wipe(parts_.passphrase);
  global_.emplace(std::move(catalog), std::move(parts_.seed_source), parts_.fixed_seed);
  // Listeners are connected before the start below, so a save or a failure during it is heard as
  // well.
  if (parts_.on_saved) on_saved_ = persistence_->saved().connect(std::move(parts_.on_saved));
  if (parts_.log != nullptr) report_saves(*parts_.log);
  // Throws before the main screen is made, so no game runs on a data folder that another one
  // holds.
  if (persistence_->start() == pictolex::Persistence::Inicio::en_uso) {
    throw AlreadyRunning("the game is already running on " + parts_.data_dir.string() +
                         "; only one may use a data folder at a time");
  }
  if (parts_.log != nullptr) {
    for (const auto& aside : persistence_->apartados()) {
      *parts_.log << parts_.program << ": the saved game was damaged; kept it as " << aside.string()
                  << '\n';
    }
  }
  // The main screen goes under the splash.
  main_ = &stage_.root().emplace_child_at<pictolex::Main>(
      0, context_, *persistence_, *global_, parts_.ads, parts_.urls, parts_.ajustes, sound_);
  main_->iniciar();
  stage_.layout();
}

// Logs a failure once per cause: two in a row with the same cause give one line, and a new cause
// gives another. A successful save clears the memory, so the same cause is logged again later. The
// stream is held by reference and must outlive both connections.
void Session::report_saves(std::ostream& log) {
  log_failures_ = persistence_->guardado_fallido().connect([this, &log](const auto& f) {
    if (logged_ && logged_->motivo == f.motivo) return;
    logged_ = f;
    log << parts_.program << ": "
        << (f.sin_leer ? "the saved game cannot be read" : "progress not saved") << ": " << f.motivo
        << " (" << f.detalle << ")" << std::endl;
  });
  log_recovery_ = persistence_->saved().connect([this, &log] {
    if (!logged_) return;
    logged_.reset();
    log << parts_.program << ": saving works again" << std::endl;
  });
}

pictolex::Logo* Session::logo() {
  // The token comes first: once it has expired, the pointer must not be followed. A splash waiting
  // for removal already counts as gone.
  if (logo_vivo_.expired() || logo_->is_queued_for_removal()) return nullptr;
  return logo_;
}

bool Session::tecla_atras() {
  // True means the key was taken, so the app does not leave while the splash is up.
  if (logo() != nullptr || main_ == nullptr) return true;  // nothing to go back from yet
  return main_->_on_tecla_atras();
}

bool Session::tecla(const pictolex::Tecla& tecla) {
  if (logo() != nullptr || main_ == nullptr) return true;  // nothing takes keys under the splash
  return main_->_on_tecla(tecla);
}

void Session::reanudar() {
  if (main_ != nullptr) main_->_on_reanudado();
}

// Members go in reverse order: the stage's tree, which observes everything else, goes first.
Session::~Session() = default;

}  // namespace app
