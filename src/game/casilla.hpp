// An answer box: empty, holding a letter the player placed, or holding a revealed letter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/context.hpp"
#include "engine/scheduler.hpp"
#include "engine/signal.hpp"
#include "engine/widgets.hpp"

namespace pictolex {

class Casilla : public engine::Button {
 public:
  static constexpr engine::Vec2 kTamano{76, 90};

  explicit Casilla(engine::Context& context);

  std::optional<std::int64_t> indice_letra;
  bool esta_libre = true;
  std::string l;
  bool tiene_letra_revelada = false;

  // Raised at the press-down with this box and its indice_letra.
  [[nodiscard]] engine::Sink<Casilla&, std::optional<std::int64_t>> casilla_tocada() {
    return engine::Sink<Casilla&, std::optional<std::int64_t>>(casilla_tocada_);
  }

  // The letter's pop: its label grows from 0.3 to 1 over 0.1 s.
  void entrar();

  engine::Label& etiqueta() { return *etiqueta_; }
  [[nodiscard]] const engine::Label& etiqueta() const { return *etiqueta_; }
  engine::Panel& placeholder() { return *placeholder_; }
  // A wrong word tints the boxes; nullopt clears it.
  void set_tinte(std::optional<engine::Color> tinte) { tinte_ = tinte; }

 protected:
  void draw(engine::Canvas& canvas, float opacity) const override;

 private:
  engine::Label* etiqueta_;
  engine::Panel* placeholder_;
  engine::Tween pop_;
  std::optional<engine::Color> tinte_;
  engine::Signal<Casilla&, std::optional<std::int64_t>> casilla_tocada_;
  engine::ScopedConnection al_apretar_;
};

}  // namespace pictolex
