/*
 * Builds the banner for failed saves and switches it on and off. The constructor lays out the
 * panel, its badge and two labels once and leaves them hidden. After that a failure rewrites both
 * texts and shows the panel, while a successful save merely hides it, so the old texts stay until
 * the next failure replaces them.
 */
#include "game/aviso_guardado.hpp"

#include "game/estilo.hpp"

namespace pictolex {

namespace {
constexpr engine::Rect kBanda{24, 122, 672, 104};

engine::PanelStyle banda() {
  engine::PanelStyle s;
  s.fill = estilo::kCasillaRevelada;
  s.fill_bottom = estilo::kFondoArriba;
  s.radius = 22;
  s.border = estilo::kAcento;
  s.border_width = 3;
  s.shadow = estilo::kSombra;
  s.shadow_blur = 16;
  s.shadow_offset = {0, 6};
  return s;
}

// "the disk is full" -> "The disk is full."
std::string frase(std::string texto) {
  // Raises ASCII letters alone, so a text that opens with a digit or an accented letter keeps its
  // first byte. An empty reason stays empty instead of becoming a lone full stop.
  if (!texto.empty() && texto[0] >= 'a' && texto[0] <= 'z') texto[0] = char(texto[0] - 'a' + 'A');
  if (!texto.empty() && texto.back() != '.') texto += '.';
  return texto;
}
}  // namespace

AvisoGuardado::AvisoGuardado() : engine::Panel("AvisoGuardado", banda()) {
  set_rect(kBanda);
  set_visible(false);  // presses pass through it either way

  engine::PanelStyle circulo;
  circulo.fill = estilo::kAcento;
  circulo.radius = 26;
  auto& marca = emplace_child<engine::Panel>("Marca", circulo);
  marca.set_rect({22, 26, 52, 52});
  auto& signo = marca.emplace_child<engine::Label>("Signo", "!", estilo::display(36));
  signo.set_rect({0, 0, 52, 52});
  signo.set_color(estilo::kSuperficie);

  titulo_ = &emplace_child<engine::Label>("Titulo", "", estilo::display(30));
  // 672 - 112 leaves 560 units, so a text starting at 92 ends at 652, 20 short of the banner's
  // right edge.
  titulo_->set_rect({92, 14, kBanda.w - 112, 40});
  titulo_->set_align(engine::Align::left);
  titulo_->set_color(estilo::kSuperficie);
  motivo_ = &emplace_child<engine::Label>("Motivo", "", estilo::body(24));
  motivo_->set_rect({92, 54, kBanda.w - 112, 36});
  motivo_->set_align(engine::Align::left);
  motivo_->set_color(estilo::kLabio);
}

void AvisoGuardado::_on_guardado_fallido(const FalloAlGuardar& fallo) {
  titulo_->set_text(fallo.sin_leer ? "Can't read the saved game" : "Progress not saved");
  motivo_->set_text(frase(fallo.motivo));
  set_visible(true);
}

void AvisoGuardado::_on_guardado() {
  set_visible(false);
}

}  // namespace pictolex
