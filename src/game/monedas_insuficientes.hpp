// The not-enough-coins panel: says what a letter costs and how coins are earned.
#pragma once

#include "engine/context.hpp"
#include "engine/screen_stack.hpp"
#include "engine/signal.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class Partida;

class MonedasInsuficientes : public engine::Panel {
 public:
  MonedasInsuficientes(engine::Context& context, engine::ScreenStack& pantallas,
                       const Partida& partida);

  // Routes its button; the panel starts hidden.
  void iniciar();

  void _on_monedas_insuficientes();
  void _on_BotonOk_pressed();

  [[nodiscard]] engine::Button& boton_ok() { return *boton_ok_; }

 private:
  engine::ScreenStack* pantallas_;
  const Partida* partida_;
  engine::Label* saldo_;
  engine::Button* boton_ok_;
  engine::ScopedConnection al_ok_;
};

}  // namespace pictolex
