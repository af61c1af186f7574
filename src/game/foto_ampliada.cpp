#include "game/foto_ampliada.hpp"

#include <algorithm>

#include "game/estilo.hpp"
#include "model/reglas.hpp"

namespace pictolex {

namespace {
constexpr float kRadio = 26;
constexpr float kAltoCredito = 54;
}  // namespace

FotoAmpliada::FotoAmpliada(engine::Context& context)
    : engine::ImageButton("FotoAmpliada", kRadio), context_(&context) {
  credito_ = &emplace_child<engine::Label>("Credito", "", estilo::body(26));
  credito_->set_color(estilo::kSuperficie);
  credito_->set_shadow(engine::Color{0, 0, 0, 160}, {0, 2});
  set_visible(false);
  al_apretar_ = pressed_down().connect([this] { set_visible(false); });
}

void FotoAmpliada::_on_foto_tocada(const std::string& ruta_foto, const std::string& copyright) {
  set_image(context_->images.load(ruta_foto));
  credito_->set_text(copyright);
  set_visible(true);
}

void FotoAmpliada::_on_boton_atras_presionado() {
  // The menu fades in over the same quarter second, so the view goes under it.
  context_->scheduler.after(lifetime(), reglas::kFundido, [this] { set_visible(false); });
}

void FotoAmpliada::layout() {
  credito_->set_rect({0, rect().h - kAltoCredito, rect().w, kAltoCredito});
}

void FotoAmpliada::draw(engine::Canvas& canvas, float opacity) const {
  const engine::Rect r = global_rect();
  canvas.fill_shadow(r.moved(0, 8), kRadio + 4, 22, estilo::kSombra.with_alpha(opacity));
  canvas.fill_rect(r.inset(-6), kRadio + 6, estilo::kSuperficie.with_alpha(opacity));
  if (image() != nullptr) canvas.draw_image(*image(), r, kRadio, opacity);
  // A dark band at the foot of the picture keeps the credit legible on any photo.
  canvas.fill_gradient({r.x, r.y + r.h - kAltoCredito - 30, r.w, kAltoCredito + 30}, kRadio,
                       engine::Color{0, 0, 0, 0}, engine::Color{0, 0, 0, 150}.with_alpha(opacity));
  // And a darker chip right behind the words: on a white photo the band alone is too light.
  if (credito_->text().empty()) return;
  const engine::Vec2 texto = canvas.measure_text(credito_->text(), credito_->style());
  const float ancho = std::min(texto.x + 32, r.w - 16);
  const float alto = texto.y + 8;
  canvas.fill_rect({r.x + (r.w - ancho) / 2, r.y + r.h - (kAltoCredito + alto) / 2, ancho, alto},
                   alto / 2, engine::Color{0, 0, 0, 170}.with_alpha(opacity));
}

}  // namespace pictolex
