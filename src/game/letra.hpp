// A letter button of the letter panel; hidden (transparent, disabled) while its letter is in use.
#pragma once

#include <cstdint>
#include <string>

#include "engine/signal.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class Letra : public engine::Button {
 public:
  static constexpr engine::Vec2 kTamano{84, 96};

  Letra();

  bool esta_removida = false;
  std::string l = "A";

  // Raised at the press-down with this button's index in the panel and its letter.
  [[nodiscard]] engine::Sink<std::int64_t, std::string> letra_tocada() {
    return engine::Sink<std::int64_t, std::string>(letra_tocada_);
  }

  void set_letra(std::string letra);
  void ocultar();
  void mostrar();

 private:
  engine::Signal<std::int64_t, std::string> letra_tocada_;
  engine::ScopedConnection al_apretar_;
};

}  // namespace pictolex
