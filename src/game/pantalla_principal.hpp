// The main screen `Main`: holds every other screen, the stack they show on, the ad service and
// the interstitial timer for the whole run, and is the one place where events between screens
// are routed. Only the screen on top of the stack gets presses and keys.
#pragma once

#include <optional>
#include <string>

#include "engine/context.hpp"
#include "engine/node.hpp"
#include "engine/scheduler.hpp"
#include "engine/screen_stack.hpp"
#include "engine/signal.hpp"
#include "engine/sound_switch.hpp"
#include "game/ajustes.hpp"
#include "game/publicidad.hpp"
#include "game/tecla.hpp"
#include "game/teclas_por_pantalla.hpp"

namespace pictolex {

class AvisoGuardado;
class Global;
class Juego;
class MenuPrincipal;
class MonedasInsuficientes;
class NivelSuperado;
class Persistence;
class RevelarLetra;
class UrlOpener;

class Main : public engine::Node {
 public:
  // `sonido` is the player's sound setting, shown and changed by the sound toggles.
  Main(engine::Context& context, Persistence& persistence, Global& global, AdService& ads,
       UrlOpener& urls, const Ajustes& ajustes, engine::SoundSwitch& sonido);
  ~Main() override;

  // Starts the ad service, then every screen, then itself last: the routing between the
  // screens and its advert duties.
  void iniciar();

  // The level-completion handler: a due and ready interstitial, or the panel.
  void _on_nivel_superado(const std::string& solucion);

  // Advert pacing.
  void _on_IntersticialTimer_timeout();
  void _on_interstitial_closed();
  void _on_interstitial_failed_to_load(int error_code);
  void _on_rewarded_video_closed();
  void _on_rewarded_video_failed_to_load(int error_code);
  void _on_boton_gratis_presionado();

  // The system's back key: closes what is on top, or goes back as the screen's back button
  // does. False when the game should leave, as a phone's root screen does.
  [[nodiscard]] bool _on_tecla_atras();
  // A key of a keyboard, sent to the handler the matching touch reaches, and only when that
  // touch could reach it. False when the game should leave (the back key on the main menu).
  [[nodiscard]] bool _on_tecla(const Tecla& tecla);
  // The game is in front again: an interstitial that left without saying so counts as closed.
  void _on_reanudado();

  [[nodiscard]] Juego& juego() { return *juego_; }
  [[nodiscard]] MenuPrincipal& menu_principal() { return *menu_principal_; }
  [[nodiscard]] NivelSuperado& nivel_superado() { return *nivel_superado_; }
  [[nodiscard]] RevelarLetra& revelar_letra() { return *revelar_letra_; }
  [[nodiscard]] MonedasInsuficientes& monedas_insuficientes() { return *monedas_insuficientes_; }
  [[nodiscard]] engine::Timer& intersticial_timer() { return intersticial_timer_; }
  // The screen on top of the stack.
  [[nodiscard]] Pantalla cima() const;

 private:
  void enrutar_pantallas();
  void enrutar_publicidad();
  void reintentar(int error_code, void (Publicidad::*pedir)());
  void _on_tecla_aceptar();
  void cerrar_cima();

  engine::Context* context_;
  Persistence* persistence_;
  Publicidad publicidad_;
  AdSettings ajustes_anuncios_;
  engine::Timer intersticial_timer_;
  Juego* juego_;
  std::optional<engine::ScreenStack> pantallas_;  // the puzzle at the bottom
  engine::Node* anuncio_;  // stands for an interstitial on top, drawn by the ad service
  NivelSuperado* nivel_superado_;
  MenuPrincipal* menu_principal_;
  RevelarLetra* revelar_letra_;
  MonedasInsuficientes* monedas_insuficientes_;
  AvisoGuardado* aviso_guardado_;
  engine::Connections conexiones_;
};

}  // namespace pictolex
