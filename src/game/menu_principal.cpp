/*
 * Shows the main menu over the puzzle screen and fades it in and out. The constructor builds the
 * widgets and iniciar connects them, so iniciar has to run before the buttons work. Both fades
 * share one fundido_, and ocultando_ records which way it is going. Play disables the buttons,
 * lets the click sound finish, then fades the menu out; the end of that fade hides the panel and
 * enables the buttons for its next showing.
 */
#include "game/menu_principal.hpp"

#include "game/estilo.hpp"
#include "game/persistence.hpp"
#include "game/reglas.hpp"
#include "game/url_opener.hpp"

namespace pictolex {

namespace {
constexpr const char* kTitulo = "PICTOLEX";
constexpr float kFicha = 70;
constexpr float kHuecoFicha = 8;
constexpr float kAnchoBoton = 460;
}  // namespace

MenuPrincipal::MenuPrincipal(engine::Context& context, Persistence& persistence, UrlOpener& urls,
                             std::string pagina, engine::SoundSwitch& sonido)
    : engine::Panel("MenuPrincipal"),
      context_(&context),
      persistence_(&persistence),
      urls_(&urls),
      pagina_(std::move(pagina)),
      fundido_(context.scheduler) {
  // The board's own indigo, nearly opaque: the prepared level shows through, faintly.
  engine::PanelStyle fondo;
  fondo.fill = estilo::kFondoArriba.with_alpha(0.96f);
  fondo.fill_bottom = estilo::kFondoAbajo.with_alpha(0.98f);
  set_style(fondo);
  const float ancho = estilo::kLienzo.x;
  set_rect({0, 0, ancho, estilo::kLienzo.y});
  set_blocks_pointer(true);
  // Its fade blends the panel as drawn over the screen beneath, frame after frame.
  set_drawn_as_layer(true);

  construir_titulo(context);

  boton_jugar_ = &emplace_child<engine::Button>("BotonJugar", "PLAY", estilo::boton_principal(),
                                                estilo::display(56));
  boton_jugar_->set_rect({(ancho - kAnchoBoton) / 2, 740, kAnchoBoton, 124});
  nivel_ = &emplace_child<engine::Label>("Nivel", "", estilo::body(30));
  nivel_->set_color(estilo::kTenue);
  nivel_->set_rect({0, 880, ancho, 44});

  boton_mas_aplicaciones_ = &emplace_child<engine::Button>(
      "BotonMasAplicaciones", "MORE GAMES", estilo::boton_secundario(), estilo::display(38));
  boton_mas_aplicaciones_->set_rect({(ancho - kAnchoBoton) / 2, 970, kAnchoBoton, 100});

  boton_sonido_ = &emplace_child<BotonSonido>(context, sonido);
  boton_sonido_->set_rect(
      {ancho - 28 - BotonSonido::kLado, 26, BotonSonido::kLado, BotonSonido::kLado});

  sonido_clic_ = &emplace_child<engine::Sound>("SonidoClic", context, estilo::sonido::kClic);
}

void MenuPrincipal::construir_titulo(engine::Context& context) {
  const float ancho = estilo::kLienzo.x;
  const float lado = 250;
  emplace_child<engine::ImageRect>("Emblema", context.images.load(estilo::imagen::kEmblema))
      .set_rect({(ancho - lado) / 2, 150, lado, lado});

  // The name spelled on letter tiles, as the game's own letters look: "PICTO" on white,
  // "LEX" on orange.
  const std::string titulo = kTitulo;
  // Each tile takes 70 plus a gap of 8, less the gap after the last: 8 * 78 - 8 = 616 for the
  // eight letters. The row is centred on that width.
  const float total = static_cast<float>(titulo.size()) * (kFicha + kHuecoFicha) - kHuecoFicha;
  for (std::size_t i = 0; i < titulo.size(); ++i) {
    const bool acento = i >= 5;
    engine::PanelStyle ficha;
    ficha.fill = acento ? estilo::kAcento : estilo::kSuperficie;
    ficha.radius = 14;
    ficha.shadow = estilo::kSombra;
    ficha.shadow_blur = 10;
    ficha.shadow_offset = {0, 5};
    auto& tile = emplace_child<engine::Panel>("Ficha", ficha);
    // A gentle wave, so the word looks placed by hand.
    const float y = 450 + (i % 2 == 0 ? 0.0f : 10.0f);
    tile.set_rect({(ancho - total) / 2 + static_cast<float>(i) * (kFicha + kHuecoFicha), y, kFicha,
                   kFicha + 6});
    auto& letra =
        tile.emplace_child<engine::Label>("Letra", std::string(1, titulo[i]), estilo::display(48));
    letra.set_color(acento ? estilo::kTextoSobreAcento : estilo::kTexto);
    letra.set_rect({0, 0, kFicha, kFicha + 2});
  }
  auto& lema = emplace_child<engine::Label>("Lema", "Four pictures, one word", estilo::body(34));
  lema.set_color(estilo::kTenue);
  lema.set_rect({0, 580, ancho, 50});
}

void MenuPrincipal::iniciar() {
  conexiones_ += boton_jugar_->pressed().connect([this] { _on_button_pressed("boton_jugar"); });
  conexiones_ += boton_mas_aplicaciones_->pressed().connect(
      [this] { _on_button_pressed("boton_mas_aplicaciones"); });
  conexiones_ += fundido_.finished().connect([this] {
    // The finished signal serves both directions. After a fade-in there is nothing to do; after a
    // fade-out the panel must also become invisible, as zero opacity alone would leave it in place
    // blocking presses.
    if (!ocultando_) return;
    set_visible(false);
    habilitar_botones(true);
  });
  mostrar_nivel();
}

// The level text is renewed because play may have moved on while the menu was hidden. Opacity goes
// to 0 before the panel turns visible, so it does not flash at full strength ahead of the fade.
void MenuPrincipal::mostrar_con_animacion() {
  ocultando_ = false;
  mostrar_nivel();
  set_opacity(0);
  set_visible(true);
  fundido_.start([this](float o) { set_opacity(o); }, 0, 1, reglas::kFundido);
}

void MenuPrincipal::ocultar_con_animacion() {
  ocultando_ = true;
  fundido_.start([this](float o) { set_opacity(o); }, 1, 0, reglas::kFundido);
}

void MenuPrincipal::_on_button_pressed(const std::string& button) {
  if (button == "boton_jugar") {
    // Disabled before the wait, so a second tap cannot queue another fade. The handler in iniciar
    // enables the buttons again once the menu is hidden.
    habilitar_botones(false);
    sonido_clic_->play();
    context_->scheduler.after(lifetime(), sonido_clic_->length() + reglas::kEsperaTrasSonido,
                              [this] { ocultar_con_animacion(); });
  } else if (button == "boton_mas_aplicaciones") {
    habilitar_botones(false);
    sonido_clic_->play();
    // Two waits in a row: the page opens when the click sound has ended, and the buttons come back
    // only after a further kEsperaMasAplicaciones, so repeated taps do not open it several times.
    context_->scheduler.after(lifetime(), sonido_clic_->length(), [this] {
      urls_->open(pagina_);
      context_->scheduler.after(lifetime(), reglas::kEsperaMasAplicaciones,
                                [this] { habilitar_botones(true); });
    });
  }
}

void MenuPrincipal::_on_boton_atras_presionado() {
  mostrar_con_animacion();
}

// Brings the menu back only when the record stands at level 1; at any other level play goes on
// without it.
void MenuPrincipal::_on_boton_continuar_presionado() {
  if (persistence_->data.nivel() == 1) mostrar_con_animacion();
}

// Both tests are needed: between a press on Play and the start of the fade no fade is active, but
// the buttons are already disabled.
bool MenuPrincipal::en_reposo() const {
  return boton_jugar_->enabled() && !fundido_.is_active();
}

// Covers only Play and More Games; the sound button stays usable throughout.
void MenuPrincipal::habilitar_botones(bool habilitados) {
  boton_jugar_->set_enabled(habilitados);
  boton_mas_aplicaciones_->set_enabled(habilitados);
}

void MenuPrincipal::mostrar_nivel() {
  nivel_->set_text("Level " + std::to_string(persistence_->data.nivel()));
}

}  // namespace pictolex
