// The main screen: holds every other screen for the whole run and routes the events between them.
#pragma once

#include <string>

#include "engine/context.hpp"
#include "engine/node.hpp"
#include "engine/signal.hpp"

namespace pictolex {

class Global;
class Juego;
class NivelSuperado;
class Persistence;
class Publicidad;

class Main : public engine::Node {
 public:
  // The ad adapter is taken now so that both programs already build the run the way the
  // advert pacing will need it.
  Main(engine::Context& context, Persistence& persistence, Global& global, Publicidad& publicidad);
  ~Main() override;

  // Starts every screen, then itself last: routing between screens and its advert duties.
  void iniciar();

  void _on_nivel_superado(const std::string& solucion);

  [[nodiscard]] Juego& juego() { return *juego_; }
  [[nodiscard]] NivelSuperado& nivel_superado() { return *nivel_superado_; }

 private:
  Juego* juego_;
  NivelSuperado* nivel_superado_;
  engine::Connections conexiones_;
};

}  // namespace pictolex
