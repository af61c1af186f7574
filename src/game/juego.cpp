/*
 * Builds and runs the puzzle screen: it lays out the widgets, hands presses to the Partida held by
 * Persistence, and repaints just the boxes and letters the returned result names. The constructor
 * only creates widgets; iniciar must follow to connect them and show a level. A move goes to the
 * model first, then to sounds and widgets, then to a save. Solving the word locks the screen and
 * advances the record while the solved board stays up; nivel_superado is raised after the sound,
 * and the lock holds until _on_NivelSuperado_mostrado rebuilds the board.
 */
#include "game/juego.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/estilo.hpp"
#include "game/global.hpp"
#include "game/persistence.hpp"
#include "game/reglas.hpp"

namespace pictolex {

namespace {

constexpr float kAncho = estilo::kLienzo.x;
constexpr float kMargen = 28;
constexpr float kFotosY = 136;
// The photo area is a square: this one length, the canvas width less both margins, serves as its
// width and its height.
constexpr float kFotosLado = kAncho - 2 * kMargen;
constexpr float kHuecoFotos = 20;
constexpr float kCasillasY = 826;
constexpr float kEspacioCasillas = 8;
constexpr float kLetrasY = 956;
constexpr float kDuracionSacudida = 0.45f;

const char* const kIconoAtras = estilo::imagen::kAtras;
const char* const kIconoMoneda = estilo::imagen::kMoneda;
const char* const kIconoRevelar = estilo::imagen::kRevelarLetra;

// Shared look of the level and coin panels. The radius of 32 is half the coin panel's height of
// 64, which gives that one fully round ends.
engine::PanelStyle pastilla() {
  engine::PanelStyle s;
  s.fill = engine::Color{0x1C, 0x1D, 0x45, 0xA0};
  s.radius = 32;
  return s;
}

}  // namespace

Juego::Juego(engine::Context& context, Persistence& persistence, Global& global,
             engine::SoundSwitch& sonido)
    : engine::Node("Juego"),
      context_(&context),
      persistence_(&persistence),
      global_(&global),
      sonido_(&sonido) {
  set_rect({0, 0, kAncho, estilo::kLienzo.y});
  construir();
}

// ---- Building the screen -------------------------------------------------------------------

void Juego::construir() {
  engine::PanelStyle fondo;
  fondo.fill = estilo::kFondoArriba;
  fondo.fill_bottom = estilo::kFondoAbajo;
  emplace_child<engine::Panel>("Fondo", fondo).set_rect({0, 0, kAncho, estilo::kLienzo.y});

  construir_barra_superior();
  construir_fotos();

  // The row starts empty. Its boxes depend on the answer, so crear_casillas fills it for each
  // level, whereas the letters and photos are built once and relabelled.
  fila_casillas_ = &emplace_child<engine::Row>("Casillas", kEspacioCasillas);
  fila_casillas_->set_rect({0, kCasillasY, kAncho, Casilla::kTamano.y + 10});

  construir_letras();

  auto& pista =
      emplace_child<engine::Label>("Pista", "Tap a picture to see it larger", estilo::body(24));
  pista.set_color(estilo::kTenue);
  pista.set_rect({0, 1196, kAncho, 40});

  sonido_clic_ = &emplace_child<engine::Sound>("SonidoClic", *context_, estilo::sonido::kClic);
  sonido_insertar_letra_ = &emplace_child<engine::Sound>("SonidoInsertarLetra", *context_,
                                                         estilo::sonido::kInsertarLetra);
  sonido_remover_letra_ =
      &emplace_child<engine::Sound>("SonidoRemoverLetra", *context_, estilo::sonido::kRemoverLetra);
  sonido_palabra_incorrecta_ = &emplace_child<engine::Sound>("SonidoPalabraIncorrecta", *context_,
                                                             estilo::sonido::kPalabraIncorrecta);
  sonido_palabra_correcta_ = &emplace_child<engine::Sound>("SonidoPalabraCorrecta", *context_,
                                                           estilo::sonido::kPalabraCorrecta);
  sonido_arpa_ = &emplace_child<engine::Sound>("SonidoArpa", *context_, estilo::sonido::kArpa);
  construir_anim();
}

void Juego::construir_barra_superior() {
  boton_atras_ = &emplace_child<engine::Button>("BotonAtras", "", estilo::boton_redondo());
  boton_atras_->set_rect({kMargen, 26, BotonSonido::kLado, BotonSonido::kLado});
  boton_atras_->set_icon(context_->images.load(kIconoAtras), {40, 40});

  boton_sonido_ = &emplace_child<BotonSonido>(*context_, *sonido_);
  boton_sonido_->set_rect(
      {kMargen + BotonSonido::kLado + 16, 26, BotonSonido::kLado, BotonSonido::kLado});

  auto& panel_nivel = emplace_child<engine::Panel>("PanelNivel", pastilla());
  panel_nivel.set_rect({kAncho / 2 - 100, 30, 200, 76});
  auto& titulo = panel_nivel.emplace_child<engine::Label>("TituloNivel", "LEVEL", estilo::body(20));
  titulo.set_color(estilo::kTenue);
  titulo.set_rect({0, 6, 200, 24});
  nivel_ = &panel_nivel.emplace_child<engine::Label>("Nivel", "1", estilo::display(40));
  nivel_->set_rect({0, 26, 200, 46});

  auto& contenedor = emplace_child<engine::Panel>("ContenedorMonedas", pastilla());
  // Right-aligned by its own width of 176. Inside, the coin ends at 10 + 52 = 62, where the amount
  // begins; that label ends at 162, leaving 14 before the panel's edge.
  contenedor.set_rect({kAncho - kMargen - 176, 36, 176, 64});
  contenedor.emplace_child<engine::ImageRect>("IconoMoneda", context_->images.load(kIconoMoneda))
      .set_rect({10, 6, 52, 52});
  monedas_ = &contenedor.emplace_child<engine::Label>("Monedas", "", estilo::display(38));
  monedas_->set_rect({62, 0, 100, 64});
  monedas_->set_color(estilo::kOro);
}

void Juego::construir_fotos() {
  auto& area = emplace_child<engine::Node>("Fotos");
  area.set_rect({kMargen, kFotosY, kFotosLado, kFotosLado});
  auto& rejilla = area.emplace_child<engine::Grid>("Rejilla", 2, kHuecoFotos, kHuecoFotos);
  rejilla.set_rect({0, 0, kFotosLado, kFotosLado});
  // Two columns share the side once the single gap between them is taken out, so two photos plus
  // the gap fill it exactly.
  const float lado = (kFotosLado - kHuecoFotos) / 2;
  for (std::size_t i = 0; i < reglas::kFotos; ++i) {
    auto& foto = rejilla.emplace_child<Foto>();
    foto.set_min_size({lado, lado});
    fotos_.push_back(&foto);
  }
  // Takes the same square as the grid, so the enlarged photo covers all four small ones.
  foto_ampliada_ = &area.emplace_child<FotoAmpliada>(*context_);
  foto_ampliada_->set_rect({0, 0, kFotosLado, kFotosLado});
}

void Juego::construir_letras() {
  auto& panel = emplace_child<engine::Grid>("Letras", 6, 8, 14);
  // Exact size of 6 columns by 2 rows with their gaps: 6 * 84 + 5 * 8 = 544 wide, 2 * 96 + 14 =
  // 206 high. The gaps repeat the 8 and 14 given to the Grid above, so change them together.
  panel.set_rect({20, kLetrasY, 6 * Letra::kTamano.x + 5 * 8, 2 * Letra::kTamano.y + 14});
  for (std::size_t i = 0; i < reglas::kLetras; ++i)
    letras_.push_back(&panel.emplace_child<Letra>(i));

  boton_revelar_letra_ =
      &emplace_child<engine::Button>("BotonRevelarLetra", "", estilo::boton_principal());
  // The reveal button takes what the letters leave free: it starts at 20 + 544 + 14 = 578, ends 20
  // short of the canvas edge, and is as tall as the letter grid.
  const float x = 20 + panel.rect().w + 14;
  boton_revelar_letra_->set_rect({x, kLetrasY, kAncho - 20 - x, panel.rect().h});
  auto& icono = boton_revelar_letra_->emplace_child<engine::ImageRect>(
      "Icono", context_->images.load(kIconoRevelar));
  const float ancho = boton_revelar_letra_->rect().w;
  icono.set_rect({(ancho - 80) / 2, 30, 80, 80});
  auto& moneda = boton_revelar_letra_->emplace_child<engine::ImageRect>(
      "IconoMoneda", context_->images.load(kIconoMoneda));
  // Coin and price are placed as a pair around the button's middle: the coin runs from -40 to -8
  // and the price from -6 to 42.
  moneda.set_rect({ancho / 2 - 40, 128, 32, 32});
  auto& precio = boton_revelar_letra_->emplace_child<engine::Label>(
      "Precio", std::to_string(reglas::kPrecioLetra), estilo::display(30));
  precio.set_color(estilo::kTextoSobreAcento);
  precio.set_rect({ancho / 2 - 6, 124, 48, 40});
}

void Juego::construir_anim() {
  anim_ = &emplace_child<engine::AnimationPlayer>("Anim", context_->scheduler);
  // A wrong word: the box row shakes sideways, ever smaller, with the boxes tinted red.
  engine::AnimationPlayer::Clip sacudida;
  sacudida.duration = kDuracionSacudida;
  // The swing is a sine whose amplitude falls from 18 to 0 as t goes from 0 to 1. At t = 0.5 the
  // amplitude is 9 and sin(3.5 pi) is -1, so the row sits at x = -9; at t = 1 both factors bring
  // it back to the centre.
  sacudida.apply = [this](float t) {
    const auto amplitud = static_cast<float>(18.0 * (1.0 - t));
    const auto x = amplitud * static_cast<float>(std::sin(t * 7.0 * std::numbers::pi));
    fila_casillas_->set_rect({x, kCasillasY, kAncho, fila_casillas_->rect().h});
    // The boxes are read from casillas_ on each call, not captured, because crear_casillas
    // replaces them at every level.
    for (Casilla* c : casillas_) c->set_tinte(estilo::kRojo);
  };
  // Puts back both things apply changes, the row's x and the tint; without it the boxes would stay
  // red.
  sacudida.reset = [this] {
    fila_casillas_->set_rect({0, kCasillasY, kAncho, fila_casillas_->rect().h});
    for (Casilla* c : casillas_) c->set_tinte(std::nullopt);
  };
  anim_->add_clip("palabra_incorrecta", std::move(sacudida));
}

// ---- The start of the screen, the set-up and the restore ----------------------------------

Partida& Juego::partida() {
  return persistence_->data;
}

// Call once, after construction: enrutar adds connections without clearing earlier ones. The
// generator is seeded before inicializar_juego, which hands global_ to the model to set up the
// first level.
void Juego::iniciar() {
  global_->rng.randomize();
  enrutar();
  mostrar_contadores();
  if (partida().primera_vez()) {
    inicializar_juego();
  } else {
    cargar_juego();
  }
}

// Connects the widgets that last as long as the screen. The boxes are left out because they change
// with each level; crear_casillas connects them into conexiones_casillas_.
void Juego::enrutar() {
  conexiones_ += boton_atras_->pressed().connect([this] { pulsar_atras(); });
  conexiones_ += boton_revelar_letra_->pressed().connect(
      [this] { _on_button_pressed("boton_revelar_letra"); });
  for (Foto* f : fotos_) {
    conexiones_ += f->foto_tocada().connect([this](const std::string& ruta, const std::string& c) {
      foto_ampliada_->_on_foto_tocada(ruta, c);
    });
  }
  for (Letra* l : letras_) {
    conexiones_ += l->letra_tocada().connect([this](std::size_t i) { _on_letra_tocada(i); });
  }
}

// A first run is saved at once, so the next start finds a stored game. cargar_juego changes
// nothing in the record and so saves nothing.
void Juego::inicializar_juego() {
  partida().inicializar(*global_);
  mostrar_nivel();
  guardar();
}

void Juego::cargar_juego() {
  // A restore shows the stored level as it was left: no sound, no animation, no word check.
  mostrar_nivel();
}

// A name that matches neither button does nothing. The reveal button only raises its event here;
// the letter itself comes later, through _on_comodin_comprado or _on_rewarded.
void Juego::_on_button_pressed(const std::string& button) {
  if (button == "boton_atras") {
    sonido_clic_->play();
    boton_atras_presionado_.emit();
  } else if (button == "boton_revelar_letra") {
    sonido_clic_->play();
    boton_revelar_letra_presionado_.emit();
  }
}

void Juego::pulsar_atras() {
  _on_button_pressed("boton_atras");
  foto_ampliada_->_on_boton_atras_presionado();
}

// ---- Moves --------------------------------------------------------------------------------

void Juego::_on_letra_tocada(std::size_t indice) {
  // Locked, the record already holds the next level while the solved one is still shown,
  // every box full: a letter press does nothing.
  if (bloqueado_) return;
  // The model decides whether the press counts and where the letter lands; the result's casilla
  // and letra say which widgets to update.
  const Jugada j = partida().tocar_letra(indice);
  if (j.tipo == Jugada::Tipo::nada) return;
  sonido_insertar_letra_->play();
  Casilla& casilla = *casillas_.at(j.casilla);
  // The box must be drawn before completar_nivel runs: that call moves the record on, after which
  // casillas() describes the next level's boxes.
  casilla.mostrar(partida().casillas()[j.casilla]);
  casilla.entrar();
  letras_.at(j.letra)->ocultar();
  if (j.palabra == Palabra::correcta) {
    completar_nivel();
  } else if (j.palabra == Palabra::incorrecta) {
    sonido_palabra_incorrecta_->play();
    anim_->play("palabra_incorrecta");
  }
  // Saved last, so a solved word is stored as the next level already in place. Closing the game
  // during the celebration therefore reopens it on the new level.
  guardar();
}

// The reverse of a letter press: the box is redrawn from the model and the letter it held shows
// again at its own place in the panel.
void Juego::_on_casilla_tocada(std::size_t posicion) {
  if (bloqueado_) return;
  const Jugada j = partida().tocar_casilla(posicion);
  if (j.tipo == Jugada::Tipo::nada) return;
  sonido_remover_letra_->play();
  casillas_.at(j.casilla)->mostrar(partida().casillas()[j.casilla]);
  letras_.at(j.letra)->mostrar();
  guardar();
}

// ---- The keyboard: each key presses what a finger would ------------------------------------

void Juego::teclear_letra(char l) {
  const std::string letra(1, l);
  for (std::size_t i = 0; i < letras_.size(); ++i) {
    const Letra& boton = *letras_[i];
    if (!boton.esta_removida() && boton.enabled() && boton.l() == letra) {
      _on_letra_tocada(i);
      return;
    }
  }
}

void Juego::borrar_ultima_letra() {
  // Only boxes holding a placed letter are enabled, as for a finger.
  for (auto it = casillas_.rbegin(); it != casillas_.rend(); ++it) {
    if ((*it)->enabled()) {
      _on_casilla_tocada((*it)->posicion());
      return;
    }
  }
}

// ---- The letter reveal ----------------------------------------------------------------------

void Juego::revelar_letra() {
  if (bloqueado_) return;
  // An empty result means the model had nothing to reveal, and the screen and the record stay as
  // they are.
  const auto r = partida().revelar_letra();
  if (!r) return;
  Casilla& casilla = *casillas_.at(r->casilla);
  casilla.mostrar(partida().casillas()[r->casilla]);
  casilla.entrar();
  // A reveal can send a letter back, take another from the panel and empty a second box, each of
  // them optional. The return comes before the taking, so a button named by both would end up
  // hidden.
  if (r->letra_devuelta) letras_.at(*r->letra_devuelta)->mostrar();
  if (r->letra_tomada) letras_.at(*r->letra_tomada)->ocultar();
  if (r->casilla_vaciada) {
    casillas_.at(*r->casilla_vaciada)->mostrar(partida().casillas()[*r->casilla_vaciada]);
  }
  sonido_arpa_->play();
  // Comes after the redraws above, which index the solved level's boxes; completar_nivel replaces
  // those in the model.
  if (r->resuelta) completar_nivel();
  guardar();
}

// The counters are refreshed first, so the coins shown match the record even if no letter can be
// revealed.
void Juego::_on_comodin_comprado() {
  mostrar_contadores();
  revelar_letra();
}

void Juego::_on_rewarded(const std::string& /*currency*/, int /*amount*/) {
  // Whatever the advert network says it paid, the reward is one letter.
  revelar_letra();
}

// ---- The end of a level -------------------------------------------------------------------

void Juego::completar_nivel() {
  // Locked before the record moves on, so no press can be applied to the next level while the
  // player still sees the solved one.
  bloquear(true);
  // The solved answer has to be kept here: after this call the record describes the next level,
  // and the event fires only once the sound and a short wait are over.
  std::string resuelta = partida().pasar_de_nivel(*global_);
  // These are already the next level's photos, requested now so that loading can use the time of
  // the celebration.
  for (const std::string& ruta : partida().ruta_fotos()) context_->images.prefetch(ruta);
  sonido_palabra_correcta_->play();
  // From here the record holds the next level while the screen still shows the solved one.
  context_->scheduler.after(
      lifetime(), sonido_palabra_correcta_->length() + reglas::kEsperaTrasSonido,
      [this, resuelta = std::move(resuelta)] { nivel_superado_.emit(resuelta); });
}

// Ends the lock set by completar_nivel. The counters change only now, so the old level number and
// coins stay up with the solved board; an enlarged photo is hidden because it belongs to the old
// level.
void Juego::_on_NivelSuperado_mostrado() {
  bloquear(false);
  mostrar_contadores();
  foto_ampliada_->set_visible(false);
  mostrar_nivel();
}

// ---- Showing the model --------------------------------------------------------------------

void Juego::mostrar_nivel() {
  asignar_fotos();
  crear_casillas();
  rotular_letras();
}

void Juego::asignar_fotos() {
  const Entrada* entrada = partida().entrada();
  const auto& rutas = partida().ruta_fotos();
  // Stops at the shorter of the two lists; with no entry the photos keep what they had.
  for (std::size_t i = 0; i < fotos_.size() && i < rutas.size() && entrada != nullptr; ++i) {
    fotos_[i]->asignar(context_->images, rutas[i], Global::credito(rutas[i], *entrada));
  }
}

void Juego::crear_casillas() {
  // The old boxes leave the row at once and are freed at the next frame.
  for (Casilla* c : casillas_) {
    c->set_visible(false);
    c->queue_free();
  }
  casillas_.clear();
  // Drops the old boxes' connections in one go and leaves those in conexiones_ alone, which must
  // survive the level change.
  conexiones_casillas_.clear();
  const auto& huecos = partida().casillas();
  for (std::size_t p = 0; p < huecos.size(); ++p) {
    auto& casilla = fila_casillas_->emplace_child<Casilla>(*context_, p);
    casilla.mostrar(huecos[p]);
    conexiones_casillas_ += casilla.casilla_tocada().connect(
        [this](std::size_t posicion) { _on_casilla_tocada(posicion); });
    casillas_.push_back(&casilla);
  }
}

// The hidden state comes from the model, so a restored game shows its used letters as used. The
// loop runs over the buttons, so the model must hold a letter for each of them.
void Juego::rotular_letras() {
  for (std::size_t i = 0; i < letras_.size(); ++i) {
    letras_[i]->set_letra(partida().letras()[i]);
    if (partida().letra_oculta(i)) {
      letras_[i]->ocultar();
    } else {
      letras_[i]->mostrar();
    }
  }
}

void Juego::mostrar_contadores() {
  nivel_->set_text(std::to_string(partida().nivel()));
  monedas_->set_text(std::to_string(partida().monedas()));
}

void Juego::bloquear(bool bloqueado) {
  bloqueado_ = bloqueado;
  boton_atras_->set_enabled(!bloqueado);
  for (Foto* f : fotos_) f->set_enabled(!bloqueado);
  foto_ampliada_->set_enabled(!bloqueado);
  boton_revelar_letra_->set_enabled(!bloqueado);
  // Boxes are only ever disabled here. Unlocking need not enable them, since the rebuild creates
  // new ones that take their state from the model. Letter buttons stay enabled, and bloqueado_
  // stops their presses.
  if (bloqueado) {
    for (Casilla* c : casillas_) c->set_enabled(false);
  }
}

void Juego::guardar() {
  persistence_->save_data();
}

}  // namespace pictolex
