/*
 * Builds the dialog that offers a letter for coins or for a video, and turns its button presses
 * into signals. The constructor lays out the widgets and leaves the dialog hidden with the free
 * button off; iniciar then routes presses to _on_button_pressed, which emits the outcome. The
 * rewarded video's reports come back through _on_rewarded_video_loaded and
 * _on_rewarded_video_closed. A disabled no-thanks button doubles as the mark of waiting for a
 * video, which cerrar reads.
 */
#include "game/revelar_letra.hpp"

#include "game/estilo.hpp"
#include "game/persistence.hpp"
#include "game/reglas.hpp"

namespace pictolex {

namespace {
constexpr engine::Rect kTarjeta{60, 270, 600, 760};
// 600 - 100 = 500, so a button at x = 50 leaves 50 free on both sides of the card.
constexpr float kAnchoBoton = kTarjeta.w - 100;
}  // namespace

RevelarLetra::RevelarLetra(engine::Context& context, Persistence& persistence)
    : engine::Panel("RevelarLetra", estilo::velo()), persistence_(&persistence) {
  set_rect({0, 0, estilo::kLienzo.x, estilo::kLienzo.y});
  set_blocks_pointer(true);

  auto& carta = emplace_child<engine::Panel>("Tarjeta", estilo::tarjeta());
  carta.set_rect(kTarjeta);

  // The light bulb sits in an orange disc that rises over the card's top edge.
  engine::PanelStyle disco;
  disco.fill = estilo::kAcento;
  disco.radius = 70;
  disco.shadow = estilo::kSombra;
  disco.shadow_blur = 18;
  disco.shadow_offset = {0, 6};
  auto& insignia = emplace_child<engine::Panel>("Insignia", disco);
  // A 140 square with radius 70 is a full circle. It spans y 200 to 340, centred on the card's top
  // edge at 270, and is a child of the dialog, not of the card.
  insignia.set_rect({estilo::kLienzo.x / 2 - 70, kTarjeta.y - 70, 140, 140});
  insignia
      .emplace_child<engine::ImageRect>("Icono", context.images.load(estilo::imagen::kRevelarLetra))
      .set_rect({22, 18, 96, 96});

  auto& titulo =
      carta.emplace_child<engine::Label>("Titulo", "Reveal a letter", estilo::display(54));
  titulo.set_color(estilo::kTexto);
  titulo.set_rect({0, 96, kTarjeta.w, 70});
  auto& texto = carta.emplace_child<engine::Label>(
      "Texto", "A letter of the answer, in its box for good", estilo::body(27));
  texto.set_color(estilo::kTextoSuave);
  texto.set_rect({40, 170, kTarjeta.w - 80, 40});

  // Pay: the price with the coin, on the call to action.
  boton_si_ = &carta.emplace_child<engine::Button>("BotonSi", "", estilo::boton_principal(),
                                                   estilo::display(42));
  boton_si_->set_rect({50, 250, kAnchoBoton, 116});
  // The button's own caption is empty because its words, coin and price are children side by side:
  // 40 to 310, 312 to 362 and 362 to 442 of its 500.
  auto& por = boton_si_->emplace_child<engine::Label>("Texto", "REVEAL FOR", estilo::display(38));
  por.set_color(estilo::kTextoSobreAcento);
  por.set_rect({40, 0, 270, 108});
  boton_si_
      ->emplace_child<engine::ImageRect>("IconoMoneda",
                                         context.images.load(estilo::imagen::kMoneda))
      .set_rect({312, 30, 50, 50});
  auto& precio = boton_si_->emplace_child<engine::Label>(
      "Precio", std::to_string(reglas::kPrecioLetra), estilo::display(42));
  precio.set_color(estilo::kTextoSobreAcento);
  precio.set_rect({362, 0, 80, 108});

  // Free: for a rewarded video, marked as one; usable only while a video is ready.
  boton_gratis_ = &carta.emplace_child<engine::Button>(
      "BotonGratis", "", estilo::boton_secundario(), estilo::display(38));
  boton_gratis_->set_rect({50, 400, kAnchoBoton, 116});
  boton_gratis_
      ->emplace_child<engine::ImageRect>("IconoVideo", context.images.load(estilo::imagen::kVideo))
      .set_rect({64, 30, 56, 56});
  texto_gratis_ = &boton_gratis_->emplace_child<engine::Label>("Texto", "FREE WITH A VIDEO",
                                                               estilo::display(34));
  texto_gratis_->set_rect({120, 0, kAnchoBoton - 150, 108});
  sin_video_ = &carta.emplace_child<engine::Label>("SinVideo", "No video available right now",
                                                   estilo::body(24));
  sin_video_->set_color(estilo::kTextoSuave);
  sin_video_->set_rect({0, 522, kTarjeta.w, 34});

  boton_no_gracias_ = &carta.emplace_child<engine::Button>(
      "BotonNoGracias", "No, thanks", estilo::boton_texto(), estilo::display(34));
  boton_no_gracias_->set_rect({150, 600, kTarjeta.w - 300, 96});

  // Must follow the creation of the free button, its text and the caption, as it writes to all
  // three.
  habilitar_gratis(false);
  set_visible(false);
}

// Call it once: a second call would connect the buttons again, and one press on pay would then run
// the payment twice.
void RevelarLetra::iniciar() {
  conexiones_ += boton_si_->pressed().connect([this] { _on_button_pressed("boton_si"); });
  conexiones_ += boton_gratis_->pressed().connect([this] { _on_button_pressed("boton_gratis"); });
  conexiones_ +=
      boton_no_gracias_->pressed().connect([this] { _on_button_pressed("boton_no_gracias"); });
}

void RevelarLetra::_on_boton_revelar_letra_presionado() {
  set_visible(true);
}

void RevelarLetra::_on_button_pressed(const std::string& button) {
  if (button == "boton_si") {
    // Hidden before either signal goes out, so a listener that opens something else finds this
    // dialog already gone.
    set_visible(false);
    // The payment reaches the disk with the reveal's save.
    if (persistence_->data.pagar_letra()) {
      comodin_comprado_.emit();
    } else {
      monedas_insuficientes_.emit();
    }
  } else if (button == "boton_gratis") {
    // The dialog stays up with its three buttons off while the video is awaited, so no second
    // choice can be made; _on_rewarded_video_closed ends the wait.
    boton_si_->set_enabled(false);
    habilitar_gratis(false);
    boton_no_gracias_->set_enabled(false);
    boton_gratis_presionado_.emit();
  } else if (button == "boton_no_gracias") {
    set_visible(false);
  }
}

void RevelarLetra::_on_rewarded_video_loaded() {
  habilitar_gratis(true);
}

// Ends the wait and nothing more: no letter is given here, and the free button stays off until the
// next loaded report.
void RevelarLetra::_on_rewarded_video_closed() {
  set_visible(false);
  boton_si_->set_enabled(true);
  boton_no_gracias_->set_enabled(true);
}

bool RevelarLetra::cerrar() {
  if (!visible() || !boton_no_gracias_->enabled()) return false;
  _on_button_pressed("boton_no_gracias");
  return true;
}

// Switches the button, its text colour and the caption together, so they cannot disagree; callers
// here use it instead of set_enabled.
void RevelarLetra::habilitar_gratis(bool habilitado) {
  boton_gratis_->set_enabled(habilitado);
  // Greyed and captioned, so a disabled free button reads as "not now" rather than broken;
  // its words stay readable on the grey face.
  const engine::ButtonStyle& estilo = boton_gratis_->style();
  texto_gratis_->set_color(habilitado ? estilo.text : estilo.text_disabled);
  sin_video_->set_visible(!habilitado);
}

}  // namespace pictolex
