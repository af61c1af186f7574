#include "game/letra.hpp"

#include "game/estilo.hpp"

namespace pictolex {

Letra::Letra() : engine::Button("Letra", "A", estilo::ficha(), estilo::display(56)) {
  set_rect({0, 0, kTamano.x, kTamano.y});
  al_apretar_ =
      pressed_down().connect([this] { letra_tocada_.emit(static_cast<std::int64_t>(index()), l); });
}

void Letra::set_letra(std::string letra) {
  l = std::move(letra);
  set_text(l);
}

void Letra::ocultar() {
  esta_removida = true;
  set_opacity(0);
  set_enabled(false);
}

void Letra::mostrar() {
  esta_removida = false;
  set_opacity(1);
  set_enabled(true);
}

}  // namespace pictolex
