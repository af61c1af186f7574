// A whole run of the game in-process, on a virtual clock, with fake sounds and images and a
// data directory of its own; a test plays it as a player would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/session.hpp"
#include "app/sim/event_log.hpp"
#include "app/sim/logging_url_opener.hpp"
#include "app/sim/scripted_ad_service.hpp"
#include "game/casilla.hpp"
#include "game/juego.hpp"
#include "game/letra.hpp"
#include "game/menu_principal.hpp"
#include "game/monedas_insuficientes.hpp"
#include "game/nivel_superado.hpp"
#include "game/revelar_letra.hpp"
#include "platform/ad_simulator.hpp"
#include "platform/scratch_dir.hpp"
#include "support/fake_image_store.hpp"
#include "support/fake_sound_bank.hpp"

namespace test_support {

// A catalog of one puzzle per pool, so level n is always answers[n - 1].
std::vector<pictolex::Entrada> catalogo_en_fila(const std::vector<std::string>& answers);

class GameHarness {
 public:
  static constexpr double kFrame = 1.0 / engine::Stage::kFrameRate;
  // The lengths the real sounds have (clic 0.1 s, the solved word 1 s).
  static constexpr double kClic = 0.1;
  static constexpr double kPalabraCorrecta = 1.0;

  explicit GameHarness(std::vector<pictolex::Entrada> catalog, std::uint64_t seed = 7);
  // A run that starts on a copy of this save file, sealed with this pass phrase.
  GameHarness(std::vector<pictolex::Entrada> catalog, const std::filesystem::path& guardado,
              std::string pass);
  // A run with the desktop's ad simulator in place of the scripted service; each start gets a
  // new one, drawn over the game as in the window.
  GameHarness(std::vector<pictolex::Entrada> catalog, platform::AdSimulatorOptions simulador);

  // A process killed and started again on the same data directory. Like the first start, it
  // plays through the splash and presses play on the menu, with the sounds of that cleared.
  void restart();

  [[nodiscard]] app::Session& session() { return *session_; }
  [[nodiscard]] pictolex::Juego& juego() { return session_->main().juego(); }
  [[nodiscard]] pictolex::NivelSuperado& panel() { return session_->main().nivel_superado(); }
  [[nodiscard]] pictolex::MenuPrincipal& menu() { return session_->main().menu_principal(); }
  [[nodiscard]] pictolex::RevelarLetra& oferta() { return session_->main().revelar_letra(); }
  [[nodiscard]] pictolex::MonedasInsuficientes& sin_monedas() {
    return session_->main().monedas_insuficientes();
  }
  // The save record of the state in memory.
  [[nodiscard]] pictolex::Datos data() { return session_->persistence().registro(); }
  [[nodiscard]] const pictolex::Partida& partida() { return session_->persistence().data(); }
  // Replaces the record in memory and saves it, as a command would.
  void poner_partida(pictolex::Partida partida) {
    session_->persistence().cambiar([&](pictolex::Partida& p) { p = std::move(partida); });
  }
  [[nodiscard]] const std::vector<pictolex::Casilla*>& casillas() { return juego().casillas(); }
  [[nodiscard]] pictolex::Letra& letra(std::size_t i) { return juego().letra(i); }
  [[nodiscard]] const std::filesystem::path& data_dir() const { return dir_.path(); }
  // The simulator of a run made with one.
  [[nodiscard]] platform::AdSimulator& simulador() { return *simulador_; }

  void frame() { session_->stage().advance(kFrame); }
  void run_for(double seconds);
  // Press and release at the element's centre through the stage's input path.
  void tap(const engine::Node& node);
  void press_down(const engine::Node& node);

  // The index of the first shown letter button carrying l, or -1.
  [[nodiscard]] int letra_visible(char l);
  // Spells `word` with shown letter buttons; false if some letter is not on offer.
  bool deletrear(const std::string& word);
  // Solves the level and plays through the panel until the next level is up.
  void resolver_y_continuar();

  [[nodiscard]] std::size_t saves() const { return saves_; }
  // Called after every save, once the file is written.
  std::function<void()> al_guardar;
  FakeSoundBank sounds{0.05};
  FakeImageStore images;
  // Ad calls and opened addresses; the ad service's reports are sent with ads.report().
  sim::EventLog log;
  sim::ScriptedAdService ads{log};
  sim::LoggingUrlOpener urls{log};
  pictolex::Ajustes ajustes;
  // The player's sound setting, carried across restart() as the settings file would.
  bool sonido_activo = true;

 private:
  void start();
  void entrar_al_juego();

  ScratchDir dir_;
  std::vector<pictolex::Entrada> catalog_;
  std::uint64_t seed_;
  std::string pass_ = "Test1Pass2Wd";
  std::size_t saves_ = 0;
  std::optional<platform::AdSimulatorOptions> opciones_simulador_;
  std::optional<platform::AdSimulator> simulador_;
  std::unique_ptr<app::Session> session_;
};

}  // namespace test_support
