#include "app/session.hpp"

#include <utility>

namespace app {

Session::Session(SessionParts parts)
    : context_{scheduler_, parts.sounds, parts.images},
      persistence_(std::make_unique<platform::SealedFile>(parts.data_dir / "data.dat",
                                                          parts.passphrase, parts.kdf_cost)),
      global_(std::move(parts.catalog), std::move(parts.seed_source), parts.fixed_seed),
      publicidad_(parts.ads),
      stage_(scheduler_) {
  // From here on the pass phrase lives only in the sealed file's guarded memory.
  platform::wipe(parts.passphrase);
  if (parts.on_saved) on_saved_ = persistence_.saved().connect(std::move(parts.on_saved));
  persistence_.start();
  publicidad_.iniciar(parts.ad_settings);
  main_ =
      &stage_.root().emplace_child<pictolex::Main>(context_, persistence_, global_, publicidad_);
  main_->iniciar();
  stage_.layout();
}

// Members go in reverse order: the stage's tree, which observes everything else, goes first.
Session::~Session() = default;

}  // namespace app
