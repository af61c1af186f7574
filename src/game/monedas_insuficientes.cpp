/*
 * Builds a dialog, hidden at first, that tells the player what a letter costs, how many coins they
 * have and how to get more. The constructor lays out the fixed texts once and leaves the balance
 * line empty. OK responds only after iniciar has run; from then on _on_monedas_insuficientes fills
 * in the balance and shows the dialog, and OK hides it again.
 */
#include "game/monedas_insuficientes.hpp"

#include <string>

#include "game/estilo.hpp"
#include "game/persistence.hpp"
#include "game/reglas.hpp"

namespace pictolex {

namespace {
constexpr engine::Rect kTarjeta{60, 330, 600, 620};
}  // namespace

MonedasInsuficientes::MonedasInsuficientes(engine::Context& context, Persistence& persistence)
    : engine::Panel("MonedasInsuficientes", estilo::velo()), persistence_(&persistence) {
  set_rect({0, 0, estilo::kLienzo.x, estilo::kLienzo.y});
  set_blocks_pointer(true);

  auto& carta = emplace_child<engine::Panel>("Tarjeta", estilo::tarjeta());
  carta.set_rect(kTarjeta);
  // Straddles the card's top edge: with kTarjeta.y at 330, the coin spans y 260 to 400. It is a
  // child of the panel, not of the card, and is added after it, so it draws over that edge.
  emplace_child<engine::ImageRect>("IconoMoneda", context.images.load(estilo::imagen::kMoneda))
      .set_rect({estilo::kLienzo.x / 2 - 70, kTarjeta.y - 70, 140, 140});

  auto& titulo =
      carta.emplace_child<engine::Label>("Titulo", "Not enough coins", estilo::display(54));
  titulo.set_color(estilo::kTexto);
  titulo.set_rect({0, 96, kTarjeta.w, 70});
  saldo_ = &carta.emplace_child<engine::Label>("Saldo", "", estilo::body(30));
  saldo_->set_color(estilo::kTexto);
  saldo_->set_rect({30, 176, kTarjeta.w - 60, 44});

  const std::string como = "Solve a level: +" + std::to_string(reglas::kRecompensa) + " coins";
  auto& ganar = carta.emplace_child<engine::Label>("ComoGanar", como, estilo::body(28));
  ganar.set_color(estilo::kTextoSuave);
  ganar.set_rect({30, 262, kTarjeta.w - 60, 40});
  auto& video = carta.emplace_child<engine::Label>(
      "ComoVideo", "Or watch a video for a free letter", estilo::body(28));
  video.set_color(estilo::kTextoSuave);
  video.set_rect({30, 306, kTarjeta.w - 60, 40});

  boton_ok_ = &carta.emplace_child<engine::Button>("BotonOk", "OK", estilo::boton_principal(),
                                                   estilo::display(46));
  boton_ok_->set_rect({120, 430, kTarjeta.w - 240, 108});
  set_visible(false);
}

void MonedasInsuficientes::iniciar() {
  al_ok_ = boton_ok_->pressed().connect([this] { _on_BotonOk_pressed(); });
}

void MonedasInsuficientes::_on_monedas_insuficientes() {
  // Composed at each showing, because the balance may have changed since the last one.
  saldo_->set_text("A letter costs " + std::to_string(reglas::kPrecioLetra) + " coins. You have " +
                   std::to_string(persistence_->data.monedas()) + ".");
  set_visible(true);
}

// Main's cerrar_cima calls this as well, so the back key closes the panel just as OK does.
void MonedasInsuficientes::_on_BotonOk_pressed() {
  set_visible(false);
}

}  // namespace pictolex
