// The sound toggle of the main menu and the puzzle screen's top bar: a round button whose
// speaker shows whether sounds are heard. Every toggle follows the one setting.
#pragma once

#include "engine/audio.hpp"
#include "engine/context.hpp"
#include "engine/signal.hpp"
#include "engine/sound_switch.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class BotonSonido : public engine::Button {
 public:
  static constexpr float kLado = 84;

  BotonSonido(engine::Context& context, engine::SoundSwitch& sonido);

  void _on_button_pressed();

 private:
  void mostrar(bool activo);

  engine::Context* context_;
  engine::SoundSwitch* sonido_;
  engine::Sound* sonido_clic_;
  engine::ScopedConnection al_pulsar_;
  engine::ScopedConnection al_cambiar_;
};

}  // namespace pictolex
