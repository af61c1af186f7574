// The enlarged photo over the grid, with the photo's credit line; hidden at rest.
#pragma once

#include <string>

#include "engine/context.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class FotoAmpliada : public engine::ImageButton {
 public:
  explicit FotoAmpliada(engine::Context& context);

  void _on_foto_tocada(const std::string& ruta_foto, const std::string& copyright);
  void _on_boton_atras_presionado();

  [[nodiscard]] const engine::Label& credito() const { return *credito_; }

 protected:
  void layout() override;
  void draw(engine::Canvas& canvas, float opacity) const override;

 private:
  engine::Context* context_;
  engine::Label* credito_;
  engine::ScopedConnection al_apretar_;
};

}  // namespace pictolex
