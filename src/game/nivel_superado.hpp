// The level-complete panel: the solved word spaced out, the reward, and the continue button.
#pragma once

#include <string>

#include "engine/audio.hpp"
#include "engine/context.hpp"
#include "engine/fade.hpp"
#include "engine/scheduler.hpp"
#include "engine/screen_stack.hpp"
#include "engine/signal.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class Partida;

class NivelSuperado : public engine::Panel {
 public:
  NivelSuperado(engine::Context& context, engine::ScreenStack& pantallas, const Partida& partida);

  // Routes the panel's own button; the panel starts hidden.
  void iniciar();

  // Sets the word and its text size but does not show the panel.
  void _on_nivel_superado(const std::string& solucion);
  void mostrar_con_animacion();
  // Shows the panel at full opacity, for when an interstitial has just closed.
  void _on_interstitial_closed();
  void _on_BotonContinuar_pressed();

  // Raised when the panel is fully shown: at the end of the fade, or at once after an
  // interstitial.
  [[nodiscard]] engine::Sink<> mostrado() { return engine::Sink<>(mostrado_); }
  // Raised once the click sound and a short wait are over, not at the moment of the press.
  [[nodiscard]] engine::Sink<> boton_continuar_presionado() {
    return engine::Sink<>(boton_continuar_presionado_);
  }

  [[nodiscard]] engine::Label& solucion() { return *solucion_; }
  [[nodiscard]] engine::Button& boton_continuar() { return *boton_continuar_; }

 private:
  engine::Context* context_;
  engine::ScreenStack* pantallas_;
  const Partida* partida_;
  // These point at children made in the constructor; the panel's tree owns them.
  engine::Label* solucion_;
  engine::Button* boton_continuar_;
  engine::Sound* sonido_clic_;
  engine::Fade fundido_;
  engine::Signal<> mostrado_;
  engine::Signal<> boton_continuar_presionado_;
  engine::Connections conexiones_;
};

}  // namespace pictolex
