#include "game/boton_sonido.hpp"

#include "game/estilo.hpp"

namespace pictolex {

BotonSonido::BotonSonido(engine::Context& context, engine::SoundSwitch& sonido)
    : engine::Button("BotonSonido", "", estilo::boton_redondo()),
      context_(&context),
      sonido_(&sonido) {
  set_rect({0, 0, kLado, kLado});
  sonido_clic_ = &emplace_child<engine::Sound>("SonidoClic", context, estilo::sonido::kClic);
  mostrar(sonido.on());
  al_pulsar_ = pressed().connect([this] { _on_button_pressed(); });
  al_cambiar_ = sonido.changed().connect([this](bool activo) { mostrar(activo); });
}

void BotonSonido::_on_button_pressed() {
  sonido_->set_on(!sonido_->on());
  // Heard only when the sound has just been turned on: the player hears that it is.
  sonido_clic_->play();
}

void BotonSonido::mostrar(bool activo) {
  set_icon(context_->images.load(activo ? estilo::imagen::kSonido : estilo::imagen::kSonidoApagado),
           {48, 48});
}

}  // namespace pictolex
