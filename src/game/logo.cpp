/*
 * Covers the whole canvas with the emblem, name and motto, and starts its timer as soon as it is
 * built; when the timer fires, the node queues itself to be freed.
 */
#include "game/logo.hpp"

#include "game/estilo.hpp"

namespace pictolex {

Logo::Logo(engine::Context& context, double periodo)
    : engine::Panel("Logo"), timer_(context.scheduler, periodo, true) {
  engine::PanelStyle fondo;
  fondo.fill = estilo::kFondoArriba;
  fondo.fill_bottom = estilo::kFondoAbajo;
  set_style(fondo);
  set_rect({0, 0, estilo::kLienzo.x, estilo::kLienzo.y});
  // Keeps presses from reaching the screens underneath while the splash is up.
  set_blocks_pointer(true);

  const float lado = 340;
  emplace_child<engine::ImageRect>("Emblema", context.images.load(estilo::imagen::kEmblema))
      .set_rect({(estilo::kLienzo.x - lado) / 2, 330, lado, lado});
  auto& nombre = emplace_child<engine::Label>("Nombre", "Pictolex", estilo::display(104));
  nombre.set_rect({0, 700, estilo::kLienzo.x, 120});
  auto& lema = emplace_child<engine::Label>("Lema", "Four pictures, one word", estilo::body(34));
  lema.set_color(estilo::kTenue);
  lema.set_rect({0, 820, estilo::kLienzo.x, 50});
  auto& estudio = emplace_child<engine::Label>("Estudio", "TOLVANE", estilo::display(26));
  estudio.set_color(estilo::kTenue);
  estudio.set_rect({0, 1170, estilo::kLienzo.x, 40});

  // Connected before the timer starts, so the timeout cannot be missed.
  al_terminar_ = timer_.timeout().connect([this] { queue_free(); });
  timer_.start();
}

}  // namespace pictolex
