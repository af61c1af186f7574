/*
 * Turns a press-down on a letter button into a signal carrying its fixed index, and switches it
 * between shown and in use, keeping flag, opacity and enabled state in step.
 */
#include "game/letra.hpp"

#include "game/estilo.hpp"

namespace pictolex {

Letra::Letra(std::size_t indice)
    : engine::Button("Letra", "A", estilo::ficha(), estilo::display(56)), indice_(indice) {
  set_rect({0, 0, kTamano.x, kTamano.y});
  al_apretar_ = pressed_down().connect([this] { letra_tocada_.emit(indice_); });
}

void Letra::set_letra(std::string letra) {
  l_ = std::move(letra);
  set_text(l_);
}

void Letra::ocultar() {
  esta_removida_ = true;
  set_opacity(0);
  set_enabled(false);
}

void Letra::mostrar() {
  esta_removida_ = false;
  set_opacity(1);
  set_enabled(true);
}

}  // namespace pictolex
