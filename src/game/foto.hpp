// A photo button of the 2x2 grid; a press shows it enlarged.
#pragma once

#include <string>

#include "engine/canvas.hpp"
#include "engine/signal.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class Foto : public engine::ImageButton {
 public:
  static constexpr float kRadio = 22;

  Foto();

  std::string ruta_foto;
  std::string copyright;

  // Raised at the press-down with the photo's path and credit line.
  [[nodiscard]] engine::Sink<std::string, std::string> foto_tocada() {
    return engine::Sink<std::string, std::string>(foto_tocada_);
  }

  void asignar(engine::ImageStore& images, std::string ruta, std::string credito);

 protected:
  void draw(engine::Canvas& canvas, float opacity) const override;

 private:
  engine::Signal<std::string, std::string> foto_tocada_;
  engine::ScopedConnection al_apretar_;
};

}  // namespace pictolex
