// The main menu over the puzzle screen: play, and more games from the maker in the store.
#pragma once

#include <string>

#include "engine/audio.hpp"
#include "engine/context.hpp"
#include "engine/fade.hpp"
#include "engine/scheduler.hpp"
#include "engine/screen_stack.hpp"
#include "engine/signal.hpp"
#include "engine/sound_switch.hpp"
#include "engine/widgets.hpp"
#include "game/boton_sonido.hpp"

namespace pictolex {

class Partida;
class UrlOpener;

class MenuPrincipal : public engine::Panel {
 public:
  // `pagina` is the maker's page in the store, opened by more games.
  MenuPrincipal(engine::Context& context, engine::ScreenStack& pantallas, const Partida& partida,
                UrlOpener& urls, std::string pagina, engine::SoundSwitch& sonido);

  // Routes the menu's own buttons; the menu starts shown.
  void iniciar();

  void mostrar_con_animacion();
  void ocultar_con_animacion();
  // The menu's buttons, as their presses reach the menu.
  enum class Boton { jugar, mas_aplicaciones };
  void _on_button_pressed(Boton button);
  void _on_boton_atras_presionado();
  void _on_boton_continuar_presionado();

  // Neither button is being handled and no fade is running.
  [[nodiscard]] bool en_reposo() const;

  [[nodiscard]] engine::Button& boton_jugar() { return *boton_jugar_; }
  [[nodiscard]] engine::Button& boton_mas_aplicaciones() { return *boton_mas_aplicaciones_; }
  [[nodiscard]] BotonSonido& boton_sonido() { return *boton_sonido_; }

 private:
  void construir_titulo(engine::Context& context);
  void habilitar_botones(bool habilitados);
  void mostrar_nivel();

  engine::Context* context_;
  engine::ScreenStack* pantallas_;
  const Partida* partida_;
  UrlOpener* urls_;
  std::string pagina_;
  engine::Label* nivel_;
  engine::Button* boton_jugar_;
  engine::Button* boton_mas_aplicaciones_;
  BotonSonido* boton_sonido_;
  engine::Sound* sonido_clic_;
  engine::Fade fundido_;
  bool ocultando_ = false;
  engine::Connections conexiones_;
};

}  // namespace pictolex
