// A letter button of the letter panel; hidden (transparent, disabled, keeping its place)
// while its letter is in use.
#pragma once

#include <cstddef>
#include <string>

#include "engine/signal.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class Letra : public engine::Button {
 public:
  static constexpr engine::Vec2 kTamano{84, 96};

  explicit Letra(std::size_t indice);

  [[nodiscard]] std::size_t indice() const { return indice_; }
  [[nodiscard]] const std::string& l() const { return l_; }
  [[nodiscard]] bool esta_removida() const { return esta_removida_; }

  // Raised at the press-down with this button's index in the panel.
  [[nodiscard]] engine::Sink<std::size_t> letra_tocada() {
    return engine::Sink<std::size_t>(letra_tocada_);
  }

  void set_letra(std::string letra);
  void ocultar();
  void mostrar();

 private:
  std::size_t indice_;
  std::string l_ = "A";
  bool esta_removida_ = false;
  engine::Signal<std::size_t> letra_tocada_;
  engine::ScopedConnection al_apretar_;
};

}  // namespace pictolex
