/*
 * Shows the solved word and the reward once a level is complete, then hands over to the menu when
 * the player continues. The word is set by one call and the panel shown by another: either a fade
 * or, after an interstitial, at once. Both ways of showing end by raising mostrado. Continue waits
 * for its click sound, raises its own signal, and only then hides the panel.
 */
#include "game/nivel_superado.hpp"

#include <algorithm>

#include "game/estilo.hpp"
#include "game/persistence.hpp"
#include "game/reglas.hpp"

namespace pictolex {

namespace {
constexpr float kAncho = estilo::kLienzo.x;
constexpr engine::Rect kTarjeta{60, 300, 600, 680};
constexpr float kAnchoPalabra = 540;
}  // namespace

NivelSuperado::NivelSuperado(engine::Context& context, Persistence& persistence)
    : engine::Panel("NivelSuperado"),
      context_(&context),
      persistence_(&persistence),
      fundido_(context.scheduler) {
  // A dimmed backdrop that keeps presses from the puzzle beneath.
  set_style(estilo::velo());
  set_rect({0, 0, kAncho, estilo::kLienzo.y});
  set_blocks_pointer(true);
  // Its fade blends the panel as drawn over the screen beneath, frame after frame.
  set_drawn_as_layer(true);

  auto& carta = emplace_child<engine::Panel>("Tarjeta", estilo::tarjeta());
  carta.set_rect(kTarjeta);

  // Centred over the card's top: y runs from 100 to 440, which is 140 inside the card, just short
  // of the title at 150.
  emplace_child<engine::ImageRect>("Destello", context.images.load(estilo::imagen::kDestello))
      .set_rect({kAncho / 2 - 170, kTarjeta.y - 200, 340, 340});

  auto& titulo = carta.emplace_child<engine::Label>("Titulo", "Well done!", estilo::display(62));
  titulo.set_color(estilo::kTexto);
  titulo.set_rect({0, 150, kTarjeta.w, 80});
  auto& subtitulo =
      carta.emplace_child<engine::Label>("Subtitulo", "The word was", estilo::body(28));
  subtitulo.set_color(estilo::kTextoSuave);
  subtitulo.set_rect({0, 236, kTarjeta.w, 40});

  engine::PanelStyle franja;
  franja.fill = engine::Color{0x3F, 0x3A, 0x8C};
  franja.fill_bottom = engine::Color{0x2B, 0x2D, 0x5C};
  franja.radius = 24;
  auto& banda = carta.emplace_child<engine::Panel>("Banda", franja);
  banda.set_rect({30, 292, kTarjeta.w - 60, 112});
  solucion_ = &banda.emplace_child<engine::Label>("Solucion", "", estilo::display(64));
  solucion_->set_rect({0, 0, kTarjeta.w - 60, 112});
  solucion_->set_color(estilo::kSuperficie);

  engine::PanelStyle sin_fondo;
  sin_fondo.fill = engine::Color{0, 0, 0, 0};
  auto& recompensa = carta.emplace_child<engine::Panel>("Recompensa", sin_fondo);
  recompensa.set_rect({kTarjeta.w / 2 - 90, 430, 180, 64});
  recompensa
      .emplace_child<engine::ImageRect>("IconoMoneda", context.images.load(estilo::imagen::kMoneda))
      .set_rect({18, 4, 56, 56});
  auto& premio = recompensa.emplace_child<engine::Label>(
      "Premio", std::string("+").append(std::to_string(reglas::kRecompensa)), estilo::display(48));
  premio.set_rect({78, 0, 90, 64});
  premio.set_color(estilo::kPremio);

  boton_continuar_ = &carta.emplace_child<engine::Button>(
      "BotonContinuar", "CONTINUE", estilo::boton_principal(), estilo::display(46));
  boton_continuar_->set_rect({70, 540, kTarjeta.w - 140, 108});

  sonido_clic_ = &emplace_child<engine::Sound>("SonidoClic", context, estilo::sonido::kClic);
  set_visible(false);
}

void NivelSuperado::iniciar() {
  conexiones_ += boton_continuar_->pressed().connect([this] { _on_BotonContinuar_pressed(); });
  // The fade's end is what raises mostrado on the animated path, so this must be connected before
  // the first fade.
  conexiones_ += fundido_.finished().connect([this] { mostrado_.emit(); });
}

void NivelSuperado::_on_nivel_superado(const std::string& solucion) {
  std::string espaciada;
  for (const char c : solucion) {
    if (!espaciada.empty()) espaciada += ' ';
    espaciada += c;
  }
  solucion_->set_text(espaciada);
  // Long answers get a smaller size so the spaced word stays on one line.
  const float por_letra =
      kAnchoPalabra / static_cast<float>(std::max<std::size_t>(espaciada.size(), 1));
  // The budget is 540 across the spaced word, capped at size 72. Six letters make 11 characters,
  // 540 / 11 * 1.5 = 73.6, so 72 is used; ten letters make 19 and get about 42.6. An empty word
  // counts as one character, which avoids dividing by zero.
  solucion_->set_style(estilo::display(std::min(72.0f, por_letra * 1.5f)));
}

void NivelSuperado::mostrar_con_animacion() {
  // Made transparent before it becomes visible, so that no frame shows it at full opacity ahead of
  // the fade.
  set_opacity(0);
  set_visible(true);
  fundido_.start([this](float o) { set_opacity(o); }, 0, 1, reglas::kFundido);
}

// The path without a fade: since fundido_ is not started here, mostrado_ has to be raised by hand.
void NivelSuperado::_on_interstitial_closed() {
  set_opacity(1);
  set_visible(true);
  mostrado_.emit();
}

void NivelSuperado::_on_BotonContinuar_pressed() {
  // Disabled until ocultar runs, so a second press during the sound or the menu's fade cannot
  // schedule another continuation.
  boton_continuar_->set_enabled(false);
  sonido_clic_->play();
  context_->scheduler.after(lifetime(), sonido_clic_->length() + reglas::kEsperaTrasSonido, [this] {
    // Raised while the panel is still visible, so the menu can react before the panel is taken
    // away.
    boton_continuar_presionado_.emit();
    auto ocultar = [this] {
      set_visible(false);
      boton_continuar_->set_enabled(true);
    };
    if (persistence_->data.nivel() == 1) {
      // Let the main menu finish fading in before the panel goes.
      context_->scheduler.after(lifetime(), reglas::kFundido, ocultar);
    } else {
      ocultar();
    }
  });
}

}  // namespace pictolex
