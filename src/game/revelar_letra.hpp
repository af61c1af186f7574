// The reveal-letter offer: one letter of the answer for coins, for watching a video, or not.
#pragma once

#include <string>

#include "engine/context.hpp"
#include "engine/screen_stack.hpp"
#include "engine/signal.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class Partida;

class RevelarLetra : public engine::Panel {
 public:
  RevelarLetra(engine::Context& context, engine::ScreenStack& pantallas, const Partida& partida);

  // Routes the dialog's own buttons; the dialog starts hidden.
  void iniciar();

  void _on_boton_revelar_letra_presionado();
  // The dialog's buttons, as their presses reach it.
  enum class Boton { si, gratis, no_gracias };
  void _on_button_pressed(Boton button);
  void _on_rewarded_video_loaded();
  void _on_rewarded_video_closed();
  // Closes the dialog as "no, thanks" would; false when it could not be closed now (hidden,
  // or waiting for a video).
  bool cerrar();

  [[nodiscard]] engine::Sink<> comodin_comprado() { return engine::Sink<>(comodin_comprado_); }
  [[nodiscard]] engine::Sink<> monedas_insuficientes() {
    return engine::Sink<>(monedas_insuficientes_);
  }
  [[nodiscard]] engine::Sink<> boton_gratis_presionado() {
    return engine::Sink<>(boton_gratis_presionado_);
  }

  [[nodiscard]] engine::Button& boton_si() { return *boton_si_; }
  [[nodiscard]] engine::Button& boton_gratis() { return *boton_gratis_; }
  [[nodiscard]] engine::Button& boton_no_gracias() { return *boton_no_gracias_; }

 private:
  void habilitar_gratis(bool habilitado);

  engine::ScreenStack* pantallas_;
  const Partida* partida_;
  engine::Button* boton_si_;
  engine::Button* boton_gratis_;
  engine::Label* texto_gratis_;
  engine::Button* boton_no_gracias_;
  engine::Label* sin_video_;
  engine::Signal<> comodin_comprado_;
  engine::Signal<> monedas_insuficientes_;
  engine::Signal<> boton_gratis_presionado_;
  engine::Connections conexiones_;
};

}  // namespace pictolex
