#include "game/pantalla_principal.hpp"

#include "game/estilo.hpp"
#include "game/juego.hpp"
#include "game/nivel_superado.hpp"
#include "game/persistence.hpp"

namespace pictolex {

Main::Main(engine::Context& context, Persistence& persistence, Global& global,
           Publicidad& /*publicidad*/)
    : engine::Node("Main") {
  set_rect({0, 0, estilo::kLienzo.x, estilo::kLienzo.y});
  // Children in drawing order: the puzzle at the bottom, panels above it.
  juego_ = &emplace_child<Juego>(context, persistence, global);
  nivel_superado_ = &emplace_child<NivelSuperado>(context, persistence);
}

Main::~Main() = default;

void Main::iniciar() {
  juego_->iniciar();
  nivel_superado_->iniciar();

  conexiones_ +=
      juego_->nivel_superado().connect([this](const std::string& s) { _on_nivel_superado(s); });
  conexiones_ += juego_->nivel_superado().connect(
      [this](const std::string& s) { nivel_superado_->_on_nivel_superado(s); });
  conexiones_ +=
      nivel_superado_->mostrado().connect([this] { juego_->_on_NivelSuperado_mostrado(); });
}

void Main::_on_nivel_superado(const std::string& /*solucion*/) {
  // Interstitials between levels come with the advert pacing; until then, always the panel.
  nivel_superado_->mostrar_con_animacion();
}

}  // namespace pictolex
