/*
 * Drives a whole game session on virtual time. Every constructor sets the sound lengths and then
 * calls start(), which builds the session and plays through the splash and menu, so a test begins
 * inside the game. Taps go through the stage's pointer input, and waits are sums of the sound,
 * pause and fade times that the game's own rules give.
 */
#include "support/game_harness.hpp"

#include "game/estilo.hpp"
#include "model/reglas.hpp"

namespace test_support {

std::vector<pictolex::Entrada> catalogo_en_fila(const std::vector<std::string>& answers) {
  std::vector<pictolex::Entrada> out;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    pictolex::Entrada e;
    // The first answer gets id 100 and pool 1, the second id 101 and pool 2.
    e.id = static_cast<std::int64_t>(100 + i);
    e.pool_id = static_cast<std::int64_t>(i + 1);
    e.solution = answers[i];
    for (std::size_t n = 0; n < 4; ++n) {
      e.copyright[n] = "© Artist " + std::to_string(n + 1) + " of " + answers[i];
    }
    out.push_back(std::move(e));
  }
  return out;
}

namespace {
// Sounds not listed here last the bank's default, 0.05 s in this harness.
void sound_lengths(FakeSoundBank& sounds) {
  namespace s = pictolex::estilo::sonido;
  sounds.set_length(s::kClic, GameHarness::kClic);
  sounds.set_length(s::kPalabraCorrecta, GameHarness::kPalabraCorrecta);
  sounds.set_length(s::kPalabraIncorrecta, 0.45);
  sounds.set_length(s::kArpa, 0.9);
}
}  // namespace

GameHarness::GameHarness(std::vector<pictolex::Entrada> catalog, std::uint64_t seed)
    : catalog_(std::move(catalog)), seed_(seed) {
  sound_lengths(sounds);
  start();
}

GameHarness::GameHarness(std::vector<pictolex::Entrada> catalog,
                         const std::filesystem::path& guardado, std::string pass)
    : catalog_(std::move(catalog)), seed_(7), pass_(std::move(pass)) {
  sound_lengths(sounds);
  // The copy must be in place before start(), which opens the session on this directory.
  std::filesystem::copy_file(guardado, dir_.path() / "data.dat");
  start();
}

GameHarness::GameHarness(std::vector<pictolex::Entrada> catalog,
                         platform::AdSimulatorOptions simulador)
    : catalog_(std::move(catalog)), seed_(7), opciones_simulador_(std::move(simulador)) {
  sound_lengths(sounds);
  start();
}

void GameHarness::start() {
  session_.reset();  // before the simulator whose adverts it holds
  if (opciones_simulador_) simulador_.emplace(*opciones_simulador_);
  pictolex::AdService& servicio = simulador_ ? static_cast<pictolex::AdService&>(*simulador_) : ads;
  app::SessionParts parts{sounds,
                          images,
                          servicio,
                          urls,
                          dir_.path(),
                          pass_,
                          platform::KdfCost::minimum(),
                          [] { return std::uint64_t{1}; },
                          seed_,
                          ajustes,
                          [this] {
                            // Counted before the hook runs, so al_guardar sees a saves() that
                            // includes this save.
                            ++saves_;
                            if (al_guardar) al_guardar();
                          },
                          sonido_activo,
                          [this](bool on) { sonido_activo = on; }};
  ads.reset();
  session_ = std::make_unique<app::Session>(std::move(parts));
  // The simulator needs the new session's scheduler and overlay, so it can only be attached once
  // the session exists.
  if (simulador_) simulador_->attach(session_->scheduler(), session_->overlay());
  session_->iniciar(catalog_);
  entrar_al_juego();
}

void GameHarness::entrar_al_juego() {
  run_for(ajustes.periodo_logo + kFrame);
  tap(menu().boton_jugar());
  run_for(kClic + pictolex::reglas::kEsperaTrasSonido + pictolex::reglas::kFundido + 2 * kFrame);
  // Drops what the splash and menu left behind, so tests see only their own sounds and log
  // entries; saves() is not reset.
  sounds.clear();
  log.take();
}

void GameHarness::restart() {
  session_.reset();
  // Each restart runs with a different seed: the default 7 becomes 8.
  ++seed_;
  start();
}

void GameHarness::run_for(double seconds) {
  session_->stage().advance_for(seconds);
}

void GameHarness::tap(const engine::Node& node) {
  auto& stage = session_->stage();
  // Lays out first, so that the centre is taken from current positions. The point is kept for the
  // release, which lands there even if the press moves the node.
  stage.layout();
  const engine::Vec2 p = node.global_rect().center();
  stage.pointer_down(p);
  stage.pointer_up(p);
}

void GameHarness::press_down(const engine::Node& node) {
  auto& stage = session_->stage();
  stage.layout();
  stage.pointer_down(node.global_rect().center());
}

int GameHarness::letra_visible(char l) {
  for (std::size_t i = 0; i < pictolex::reglas::kLetras; ++i) {
    const auto& b = letra(i);
    if (!b.esta_removida() && b.l() == std::string(1, l)) return static_cast<int>(i);
  }
  return -1;
}

bool GameHarness::deletrear(const std::string& word) {
  for (const char c : word) {
    // Searched afresh for each character, since earlier taps may have removed buttons. On a
    // missing letter the taps already made stand.
    const int i = letra_visible(c);
    if (i < 0) return false;
    tap(letra(static_cast<std::size_t>(i)));
  }
  return true;
}

void GameHarness::resolver_y_continuar() {
  deletrear(partida().solucion());
  // The celebration, then the panel's fade.
  run_for(kPalabraCorrecta + pictolex::reglas::kEsperaTrasSonido + pictolex::reglas::kFundido +
          0.1);
  tap(panel().boton_continuar());
  run_for(kClic + pictolex::reglas::kEsperaTrasSonido + pictolex::reglas::kFundido + 0.1);
}

}  // namespace test_support
