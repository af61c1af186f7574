#include "game/foto.hpp"

#include "game/estilo.hpp"

namespace pictolex {

Foto::Foto() : engine::ImageButton("Foto", kRadio) {
  al_apretar_ = pressed_down().connect([this] { foto_tocada_.emit(ruta_foto, copyright); });
}

void Foto::asignar(engine::ImageStore& images, std::string ruta, std::string credito) {
  ruta_foto = std::move(ruta);
  copyright = std::move(credito);
  set_image(images.load(ruta_foto));
}

void Foto::draw(engine::Canvas& canvas, float opacity) const {
  // A white card behind the picture, so it sits on the board like a printed photo.
  const engine::Rect r = global_rect();
  canvas.fill_shadow(r.moved(0, 6), kRadio + 4, 16, estilo::kSombra.with_alpha(opacity));
  canvas.fill_rect(r.inset(-5), kRadio + 5, estilo::kSuperficie.with_alpha(opacity));
  if (image() != nullptr) canvas.draw_image(*image(), r, kRadio, opacity);
  if (is_held() && enabled()) {
    canvas.fill_rect(r, kRadio, engine::Color{0, 0, 0, 50}.with_alpha(opacity));
  }
}

}  // namespace pictolex
