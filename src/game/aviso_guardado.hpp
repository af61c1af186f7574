// The save-failure notice: a small banner near the top saying, in plain words, why progress
// is not reaching the disk. It never blocks play and goes away at the next successful save.
#pragma once

#include "engine/widgets.hpp"
#include "game/persistence.hpp"

namespace pictolex {

class AvisoGuardado : public engine::Panel {
 public:
  AvisoGuardado();

  void _on_guardado_fallido(const FalloAlGuardar& fallo);
  void _on_guardado();

  [[nodiscard]] engine::Label& titulo() { return *titulo_; }
  [[nodiscard]] engine::Label& motivo() { return *motivo_; }

 private:
  engine::Label* titulo_;
  engine::Label* motivo_;
};

}  // namespace pictolex
