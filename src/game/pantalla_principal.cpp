/*
 * Wires the whole game together: it creates the screens, connects their signals to one another,
 * paces the adverts and turns keys into the calls a touch would make. Construction sets up the
 * screens and the save notice, and iniciar then starts and routes the rest. A timer marks an
 * interstitial as due, a later level completion shows it, and its closing restarts the timer. For
 * keys, the screen on top of the stack selects a rule, and that rule selects the handler.
 */
#include "game/pantalla_principal.hpp"

#include "game/aviso_guardado.hpp"
#include "game/estilo.hpp"
#include "game/foto_ampliada.hpp"
#include "game/juego.hpp"
#include "game/menu_principal.hpp"
#include "game/monedas_insuficientes.hpp"
#include "game/nivel_superado.hpp"
#include "game/persistence.hpp"
#include "game/revelar_letra.hpp"
#include "model/reglas.hpp"

namespace pictolex {

Main::Main(engine::Context& context, Persistence& persistence, Global& global, AdService& ads,
           UrlOpener& urls, const Ajustes& ajustes, engine::SoundSwitch& sonido)
    : engine::Node("Main"),
      context_(&context),
      persistence_(&persistence),
      publicidad_(ads),
      ajustes_anuncios_(ajustes.anuncios),
      intersticial_timer_(context.scheduler, ajustes.periodo_intersticial, true) {
  set_rect({0, 0, estilo::kLienzo.x, estilo::kLienzo.y});
  // Children in drawing order: the puzzle at the bottom; the menu over the level-complete
  // panel, so that it can fade in before the panel goes; the dialogs on top.
  juego_ = &emplace_child<Juego>(context, persistence, global, sonido);
  // The stack is optional because it needs the puzzle, which exists only from the line above. It
  // must be filled here, before the panels below take a reference to it.
  pantallas_.emplace(*juego_);
  nivel_superado_ = &emplace_child<NivelSuperado>(context, *pantallas_, persistence.data());
  menu_principal_ = &emplace_child<MenuPrincipal>(context, *pantallas_, persistence.data(), urls,
                                                  ajustes.tienda + kPaginaDesarrollador, sonido);
  revelar_letra_ = &emplace_child<RevelarLetra>(context, *pantallas_, persistence.data());
  monedas_insuficientes_ =
      &emplace_child<MonedasInsuficientes>(context, *pantallas_, persistence.data());
  // An empty node pushed while an interstitial shows, so that cima() reports the advert and keys
  // follow its rule instead of the puzzle's.
  anuncio_ = &emplace_child<engine::Node>("Anuncio");
  anuncio_->set_visible(false);
  // The game opens on the menu.
  pantallas_->push(*menu_principal_);
  // The save-failure notice above everything, routed at once so that even the first level's
  // set-up save is told.
  aviso_guardado_ = &emplace_child<AvisoGuardado>();
  conexiones_ += persistence.guardado_fallido().connect(
      [this](const FalloAlGuardar& f) { aviso_guardado_->_on_guardado_fallido(f); });
  conexiones_ += persistence.saved().connect([this] { aviso_guardado_->_on_guardado(); });
  // A save may have failed before the connections above existed. The record keeps its last
  // failure, so it is passed on here.
  if (persistence.fallo()) aviso_guardado_->_on_guardado_fallido(*persistence.fallo());
}

Main::~Main() = default;

void Main::iniciar() {
  publicidad_.iniciar(ajustes_anuncios_);
  juego_->iniciar();
  menu_principal_->iniciar();
  nivel_superado_->iniciar();
  revelar_letra_->iniciar();
  monedas_insuficientes_->iniciar();

  // Main last: its routing, then its advert duties.
  enrutar_pantallas();
  enrutar_publicidad();
  conexiones_ += intersticial_timer_.timeout().connect([this] { _on_IntersticialTimer_timeout(); });
  // An interstitial already due from an earlier run waits for the next completion instead.
  if (!persistence_->data().mostrar_intersticial) intersticial_timer_.start();
  // Both adverts are requested at the start, ahead of need, and again each time one closes.
  publicidad_.request_interstitial();
  publicidad_.request_rewarded_video();
}

void Main::enrutar_pantallas() {
  conexiones_ += juego_->boton_atras_presionado().connect(
      [this] { menu_principal_->_on_boton_atras_presionado(); });
  conexiones_ += juego_->boton_revelar_letra_presionado().connect(
      [this] { revelar_letra_->_on_boton_revelar_letra_presionado(); });
  // Two handlers share this signal: Main's decides between advert and panel, and the panel's sets
  // the word. The word is therefore set even when an interstitial comes first.
  conexiones_ +=
      juego_->nivel_superado().connect([this](const std::string& s) { _on_nivel_superado(s); });
  conexiones_ += juego_->nivel_superado().connect(
      [this](const std::string& s) { nivel_superado_->_on_nivel_superado(s); });
  // The puzzle is told when the panel is fully shown, not when the level is solved, so it can
  // change without the player seeing it.
  conexiones_ +=
      nivel_superado_->mostrado().connect([this] { juego_->_on_NivelSuperado_mostrado(); });
  conexiones_ += nivel_superado_->boton_continuar_presionado().connect(
      [this] { menu_principal_->_on_boton_continuar_presionado(); });
  conexiones_ +=
      revelar_letra_->comodin_comprado().connect([this] { juego_->_on_comodin_comprado(); });
  conexiones_ += revelar_letra_->monedas_insuficientes().connect(
      [this] { monedas_insuficientes_->_on_monedas_insuficientes(); });
  conexiones_ +=
      revelar_letra_->boton_gratis_presionado().connect([this] { _on_boton_gratis_presionado(); });
}

void Main::enrutar_publicidad() {
  // Main's handler is connected ahead of the panel's: it takes anuncio_ off the stack, then the
  // panel shows itself.
  conexiones_ +=
      publicidad_.on_interstitial_closed().connect([this] { _on_interstitial_closed(); });
  conexiones_ += publicidad_.on_interstitial_closed().connect(
      [this] { nivel_superado_->_on_interstitial_closed(); });
  conexiones_ += publicidad_.on_interstitial_failed_to_load().connect(
      [this](int code) { _on_interstitial_failed_to_load(code); });
  conexiones_ += publicidad_.on_rewarded().connect(
      [this](const std::string& currency, int amount) { juego_->_on_rewarded(currency, amount); });
  conexiones_ += publicidad_.on_rewarded_video_loaded().connect(
      [this] { revelar_letra_->_on_rewarded_video_loaded(); });
  conexiones_ +=
      publicidad_.on_rewarded_video_closed().connect([this] { _on_rewarded_video_closed(); });
  conexiones_ += publicidad_.on_rewarded_video_closed().connect(
      [this] { revelar_letra_->_on_rewarded_video_closed(); });
  conexiones_ += publicidad_.on_rewarded_video_failed_to_load().connect(
      [this](int code) { _on_rewarded_video_failed_to_load(code); });
}

// ---- The completion of a level and the advert pacing ---------------------------------------

void Main::_on_nivel_superado(const std::string& /*solucion*/) {
  // Due but not loaded leaves the flag set: the panel shows now and the next completion tries
  // again. Due and loaded clears the flag, and the panel waits for the advert to close.
  if (persistence_->data().mostrar_intersticial && publicidad_.interstitial_ready()) {
    persistence_->cambiar([](Partida& p) { p.mostrar_intersticial = false; });
    pantallas_->push(*anuncio_);
    publicidad_.show_interstitial();
    return;
  }
  nivel_superado_->mostrar_con_animacion();
}

// Only marks the interstitial as due, so an advert never interrupts a puzzle in progress.
void Main::_on_IntersticialTimer_timeout() {
  persistence_->cambiar([](Partida& p) { p.mostrar_intersticial = true; });
}

void Main::_on_interstitial_closed() {
  pantallas_->remove(*anuncio_);
  publicidad_.request_interstitial();
  // The interval counts from the close.
  intersticial_timer_.start();
}

void Main::_on_interstitial_failed_to_load(int error_code) {
  reintentar(error_code, &Publicidad::request_interstitial);
}

void Main::_on_rewarded_video_closed() {
  publicidad_.request_rewarded_video();
}

void Main::_on_rewarded_video_failed_to_load(int error_code) {
  reintentar(error_code, &Publicidad::request_rewarded_video);
}

// Shared by both kinds of advert; `pedir` is the request to repeat. Each failure schedules at most
// one retry, and if that fails too, its own report leads back here. Codes that se_reintenta
// rejects schedule nothing.
void Main::reintentar(int error_code, void (Publicidad::*pedir)()) {
  if (!reglas::se_reintenta(error_code)) return;
  context_->scheduler.after(lifetime(), reglas::kReintentoAnuncio,
                            [this, pedir] { (publicidad_.*pedir)(); });
}

void Main::_on_boton_gratis_presionado() {
  publicidad_.show_rewarded_video();
}

void Main::_on_reanudado() {
  publicidad_.interstitial_closed_without_report();
}

// ---- The keys: what they do is the rule of the screen on top -------------------------------

Pantalla Main::cima() const {
  const engine::Node& cima = pantallas_->top();
  if (&cima == menu_principal_) return Pantalla::menu;
  if (&cima == nivel_superado_) return Pantalla::panel;
  if (&cima == revelar_letra_) return Pantalla::oferta;
  if (&cima == monedas_insuficientes_) return Pantalla::sin_monedas;
  if (&cima == anuncio_) return Pantalla::anuncio;
  return Pantalla::juego;
}

// True means the key was dealt with, even if nothing happened; false lets the game leave.
bool Main::_on_tecla_atras() {
  switch (teclas_de(cima()).atras) {
    case AlAtras::nada:
      return true;
    case AlAtras::cierra:
      cerrar_cima();
      return true;
    case AlAtras::sale:
      // Leaves only from a menu at rest. During a fade or while a button is being handled, the key
      // is swallowed.
      return !menu_principal_->en_reposo();
    case AlAtras::vuelve:
      // While the puzzle is locked, the key is swallowed too.
      if (juego_->bloqueado()) return true;
      // An enlarged photo takes the first press; the next one goes back to the menu.
      if (juego_->foto_ampliada().visible()) {
        juego_->foto_ampliada().set_visible(false);
      } else {
        juego_->pulsar_atras();
      }
      return true;
  }
  return true;
}

void Main::cerrar_cima() {
  if (cima() == Pantalla::sin_monedas) monedas_insuficientes_->_on_BotonOk_pressed();
  if (cima() == Pantalla::oferta) revelar_letra_->cerrar();  // nothing while a video is on its way
}

// Only the back key can return false. Letters and deletions are dropped unless the top screen
// accepts them, so typing cannot change a puzzle hidden under a panel.
bool Main::_on_tecla(const Tecla& tecla) {
  switch (tecla.tipo) {
    case Tecla::Tipo::atras:
      return _on_tecla_atras();
    case Tecla::Tipo::aceptar:
      _on_tecla_aceptar();
      return true;
    case Tecla::Tipo::letra:
      if (teclas_de(cima()).letras) juego_->teclear_letra(tecla.letra);
      return true;
    case Tecla::Tipo::borrar:
      if (teclas_de(cima()).letras) juego_->borrar_ultima_letra();
      return true;
  }
  return true;
}

void Main::_on_tecla_aceptar() {
  switch (teclas_de(cima()).aceptar) {
    case AlAceptar::nada:
      return;
    case AlAceptar::jugar:
      // The handler is called directly, not through the button, so the button's enabled state has
      // to be checked here.
      if (menu_principal_->boton_jugar().enabled())
        menu_principal_->_on_button_pressed(MenuPrincipal::Boton::jugar);
      return;
    case AlAceptar::continuar:
      // The button stays disabled from the press until the panel goes, so repeating the key in
      // that time does not continue twice.
      if (nivel_superado_->boton_continuar().enabled())
        nivel_superado_->_on_BotonContinuar_pressed();
      return;
  }
}

}  // namespace pictolex
