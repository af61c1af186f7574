/*
 * Draws one answer box and turns presses on it into a signal carrying its position. mostrar stores
 * a copy of the model's box and sets the child widgets from it; draw later reads that copy,
 * together with the tint, to paint the slot or tile behind them. The box never changes the model
 * itself: it only emits, and waits for the next mostrar.
 */
#include "game/casilla.hpp"

#include "game/estilo.hpp"

namespace pictolex {

Casilla::Casilla(engine::Context& context, std::size_t posicion)
    : engine::Button("Casilla", "", estilo::ficha()), posicion_(posicion), pop_(context.scheduler) {
  set_rect({0, 0, kTamano.x, kTamano.y});
  // Half the row's gap on each side, so that a finger's target is wide enough even for an
  // eight-letter answer.
  set_touch_margin(kMargenToque);
  // The placeholder is the empty slot's inner groove; the label sits over the tile's face.
  engine::PanelStyle hueco;
  hueco.fill = engine::Color{0x1C, 0x1D, 0x45, 0x66};
  hueco.radius = 12;
  placeholder_ = &emplace_child<engine::Panel>("Placeholder", hueco);
  placeholder_->set_rect({6, 6, kTamano.x - 12, kTamano.y - 12});
  etiqueta_ = &emplace_child<engine::Label>("Etiqueta", "", estilo::display(52));
  // The label stops above the tile's lip: 90 - 7 leaves 83 units, so the letter is centred on the
  // face and not on the whole box.
  etiqueta_->set_rect({0, 0, kTamano.x, kTamano.y - estilo::ficha().depth});
  etiqueta_->set_color(estilo::kTexto);
  engine::PanelStyle disco;
  disco.fill = estilo::kVerde;
  disco.radius = 15;
  disco.border = estilo::kCasillaRevelada;
  disco.border_width = 3;
  marca_ = &emplace_child<engine::Panel>("Marca", disco);
  // Starts at x 54 and y -8, so the 30-unit badge hangs 8 units over the box's top and right
  // edges.
  marca_->set_rect({kTamano.x - 22, -8, 30, 30});
  marca_->emplace_child<engine::ImageRect>("Icono", context.images.load(kIconoMarca))
      .set_rect({5, 4, 20, 20});
  marca_->set_visible(false);
  set_enabled(false);
  al_apretar_ = pressed_down().connect([this] { casilla_tocada_.emit(posicion_); });
}

// Text, colour, groove, badge and enabled state are all set on each call, so nothing of the former
// content lingers. The tint is separate and survives until set_tinte changes it.
void Casilla::mostrar(const Hueco& hueco) {
  hueco_ = hueco;
  etiqueta_->set_text(hueco_.l);
  etiqueta_->set_color(tiene_letra_revelada() ? estilo::kVerde : estilo::kTexto);
  placeholder_->set_visible(esta_libre());
  marca_->set_visible(tiene_letra_revelada());
  set_enabled(hueco_.estado == Hueco::Estado::puesta);
}

void Casilla::entrar() {
  pop_.start(
      [this](float s) {
        etiqueta_->set_scale({s, s});
      },
      reglas::kEscalaEntrar, 1.0f, reglas::kEntrar);
}

void Casilla::draw(engine::Canvas& canvas, float opacity) const {
  const engine::Rect r = global_rect();
  if (esta_libre()) {
    // An empty box: a soft translucent slot with a faint rim, so the row reads as "fill me".
    const engine::Color rim = tinte_ ? *tinte_ : engine::Color{0xFF, 0xFF, 0xFF, 0x55};
    canvas.fill_rect(r, 16,
                     (tinte_ ? tinte_->with_alpha(0.35f) : estilo::kHueco).with_alpha(opacity));
    canvas.stroke_rect(r, 16, 2, rim.with_alpha(opacity));
    return;
  }
  const engine::ButtonStyle s = estilo::ficha();
  canvas.fill_shadow(r.moved(0, 4), s.radius, s.shadow_blur, s.shadow.with_alpha(opacity));
  engine::Color face = tiene_letra_revelada() ? estilo::kCasillaRevelada : s.face;
  engine::Color lip = tiene_letra_revelada() ? engine::Color{0x1E, 0x20, 0x52} : s.lip;
  // A tint overrides the face and lip of placed and revealed letters alike, but the green outline
  // of a revealed one is still drawn below.
  if (tinte_) {
    face = *tinte_;
    lip = engine::Color{0xB8, 0x4E, 0x4E};
  }
  // The lip begins 7 units down and is painted before the face, which then covers its upper part.
  canvas.fill_rect({r.x, r.y + s.depth, r.w, r.h - s.depth}, s.radius, lip.with_alpha(opacity));
  canvas.fill_rect(face_rect(), s.radius, face.with_alpha(opacity));
  if (tiene_letra_revelada()) {
    canvas.stroke_rect(face_rect(), s.radius, 3, estilo::kVerde.with_alpha(opacity));
  }
}

}  // namespace pictolex
