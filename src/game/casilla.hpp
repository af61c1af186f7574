// An answer box: shows what the model's box at its position holds (empty, a letter the
// player placed, or a revealed letter) and reports presses by that position.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/context.hpp"
#include "engine/scheduler.hpp"
#include "engine/signal.hpp"
#include "engine/widgets.hpp"
#include "game/estilo.hpp"
#include "game/partida.hpp"

namespace pictolex {

class Casilla : public engine::Button {
 public:
  static constexpr engine::Vec2 kTamano{76, 90};
  static constexpr float kMargenToque = 4;

  Casilla(engine::Context& context, std::size_t posicion);

  // A revealed box wears a small light-bulb badge on its corner besides its green letter.
  static constexpr const char* kIconoMarca = estilo::imagen::kRevelarLetra;

  [[nodiscard]] std::size_t posicion() const { return posicion_; }

  // Shows the box's content; enabled exactly while it holds a letter the player placed.
  void mostrar(const Hueco& hueco);
  [[nodiscard]] const Hueco& hueco() const { return hueco_; }
  [[nodiscard]] bool esta_libre() const { return hueco_.estado == Hueco::Estado::libre; }
  [[nodiscard]] bool tiene_letra_revelada() const {
    return hueco_.estado == Hueco::Estado::revelada;
  }
  [[nodiscard]] const std::string& l() const { return hueco_.l; }
  [[nodiscard]] std::optional<std::size_t> indice_letra() const { return hueco_.indice_letra; }

  // Raised at the press-down with the box's position.
  [[nodiscard]] engine::Sink<std::size_t> casilla_tocada() {
    return engine::Sink<std::size_t>(casilla_tocada_);
  }

  // The letter's pop: its label grows to full size.
  void entrar();

  [[nodiscard]] const engine::Label& etiqueta() const { return *etiqueta_; }
  // A wrong word tints the boxes; nullopt clears it.
  void set_tinte(std::optional<engine::Color> tinte) { tinte_ = tinte; }

 protected:
  void draw(engine::Canvas& canvas, float opacity) const override;

 private:
  std::size_t posicion_;
  Hueco hueco_;
  engine::Label* etiqueta_;
  engine::Panel* placeholder_;
  engine::Panel* marca_;
  engine::Tween pop_;
  std::optional<engine::Color> tinte_;
  engine::Signal<std::size_t> casilla_tocada_;
  engine::ScopedConnection al_apretar_;
};

}  // namespace pictolex
