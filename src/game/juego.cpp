#include "game/juego.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/estilo.hpp"
#include "game/global.hpp"
#include "game/persistence.hpp"

namespace pictolex {

namespace {

constexpr float kAncho = 720;
constexpr float kMargen = 28;
constexpr float kFotosY = 136;
constexpr float kFotosLado = kAncho - 2 * kMargen;
constexpr float kHuecoFotos = 20;
constexpr float kCasillasY = 826;
constexpr float kEspacioCasillas = 8;
constexpr float kLetrasY = 956;
constexpr float kDuracionSacudida = 0.45f;

const char* const kIconoAtras = "assets/ui/flecha_atras.png";
const char* const kIconoMoneda = "assets/ui/moneda.png";
const char* const kIconoRevelar = "assets/ui/revelar_letra.png";

engine::PanelStyle pastilla() {
  engine::PanelStyle s;
  s.fill = engine::Color{0x1C, 0x1D, 0x45, 0xA0};
  s.radius = 32;
  return s;
}

}  // namespace

Juego::Juego(engine::Context& context, Persistence& persistence, Global& global)
    : engine::Node("Juego"), context_(&context), persistence_(&persistence), global_(&global) {
  set_rect({0, 0, kAncho, 1280});
  construir();
}

// ---- Building the screen -------------------------------------------------------------------

void Juego::construir() {
  engine::PanelStyle fondo;
  fondo.fill = estilo::kFondoArriba;
  fondo.fill_bottom = estilo::kFondoAbajo;
  emplace_child<engine::Panel>("Fondo", fondo).set_rect({0, 0, kAncho, 1280});

  construir_barra_superior();
  construir_fotos();

  casillas_ = &emplace_child<engine::Row>("Casillas", kEspacioCasillas);
  casillas_->set_rect({0, kCasillasY, kAncho, Casilla::kTamano.y + 10});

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
  engine::ButtonStyle redondo;
  redondo.face = engine::Color{0x55, 0x58, 0xB0};
  redondo.face_pressed = engine::Color{0x4A, 0x4C, 0x9C};
  redondo.face_disabled = engine::Color{0x45, 0x47, 0x8A};
  redondo.lip = engine::Color{0x33, 0x35, 0x7A};
  redondo.depth = 6;
  redondo.radius = 38;
  redondo.shadow = estilo::kSombra;
  redondo.shadow_blur = 10;
  boton_atras_ = &emplace_child<engine::Button>("BotonAtras", "", redondo);
  boton_atras_->set_rect({kMargen, 30, 76, 76});
  boton_atras_->set_icon(context_->images.load(kIconoAtras), {40, 40});

  auto& panel_nivel = emplace_child<engine::Panel>("PanelNivel", pastilla());
  panel_nivel.set_rect({kAncho / 2 - 100, 30, 200, 76});
  auto& titulo = panel_nivel.emplace_child<engine::Label>("TituloNivel", "LEVEL", estilo::body(20));
  titulo.set_color(estilo::kTenue);
  titulo.set_rect({0, 6, 200, 24});
  nivel_ = &panel_nivel.emplace_child<engine::Label>("Nivel", "1", estilo::display(40));
  nivel_->set_rect({0, 26, 200, 46});

  auto& contenedor = emplace_child<engine::Panel>("ContenedorMonedas", pastilla());
  contenedor.set_rect({kAncho - kMargen - 176, 36, 176, 64});
  contenedor.emplace_child<engine::ImageRect>("IconoMoneda", context_->images.load(kIconoMoneda))
      .set_rect({10, 6, 52, 52});
  monedas_ = &contenedor.emplace_child<engine::Label>("Monedas", "400", estilo::display(38));
  monedas_->set_rect({62, 0, 100, 64});
  monedas_->set_color(estilo::kOro);
}

void Juego::construir_fotos() {
  fotos_area_ = &emplace_child<engine::Node>("Fotos");
  fotos_area_->set_rect({kMargen, kFotosY, kFotosLado, kFotosLado});
  auto& rejilla = fotos_area_->emplace_child<engine::Grid>("Rejilla", 2, kHuecoFotos, kHuecoFotos);
  rejilla.set_rect({0, 0, kFotosLado, kFotosLado});
  const float lado = (kFotosLado - kHuecoFotos) / 2;
  for (int i = 0; i < kFotos; ++i) {
    auto& foto = rejilla.emplace_child<Foto>();
    foto.set_min_size({lado, lado});
    fotos_.push_back(&foto);
  }
  foto_ampliada_ = &fotos_area_->emplace_child<FotoAmpliada>(*context_);
  foto_ampliada_->set_rect({0, 0, kFotosLado, kFotosLado});
}

void Juego::construir_letras() {
  auto& panel = emplace_child<engine::Grid>("Letras", 6, 8, 14);
  panel.set_rect({20, kLetrasY, 6 * Letra::kTamano.x + 5 * 8, 2 * Letra::kTamano.y + 14});
  for (int i = 0; i < kLetras; ++i) letras_.push_back(&panel.emplace_child<Letra>());

  boton_revelar_letra_ =
      &emplace_child<engine::Button>("BotonRevelarLetra", "", estilo::boton_principal());
  const float x = 20 + panel.rect().w + 14;
  boton_revelar_letra_->set_rect({x, kLetrasY, kAncho - 20 - x, panel.rect().h});
  auto& icono = boton_revelar_letra_->emplace_child<engine::ImageRect>(
      "Icono", context_->images.load(kIconoRevelar));
  const float ancho = boton_revelar_letra_->rect().w;
  icono.set_rect({(ancho - 80) / 2, 30, 80, 80});
  auto& moneda = boton_revelar_letra_->emplace_child<engine::ImageRect>(
      "IconoMoneda", context_->images.load(kIconoMoneda));
  moneda.set_rect({ancho / 2 - 40, 128, 32, 32});
  auto& precio =
      boton_revelar_letra_->emplace_child<engine::Label>("Precio", "60", estilo::display(30));
  precio.set_rect({ancho / 2 - 6, 124, 48, 40});
}

void Juego::construir_anim() {
  anim_ = &emplace_child<engine::AnimationPlayer>("Anim", context_->scheduler);
  // A wrong word: the box row shakes sideways, ever smaller, with the boxes tinted red.
  engine::AnimationPlayer::Clip sacudida;
  sacudida.duration = kDuracionSacudida;
  sacudida.apply = [this](float t) {
    const auto amplitud = static_cast<float>(18.0 * (1.0 - t));
    const auto x = amplitud * static_cast<float>(std::sin(t * 7.0 * std::numbers::pi));
    casillas_->set_rect({x, kCasillasY, kAncho, casillas_->rect().h});
    for (Casilla* c : casillas()) c->set_tinte(estilo::kRojo);
  };
  sacudida.reset = [this] {
    casillas_->set_rect({0, kCasillasY, kAncho, casillas_->rect().h});
    for (Casilla* c : casillas()) c->set_tinte(std::nullopt);
  };
  anim_->add_clip("palabra_incorrecta", std::move(sacudida));
}

std::vector<Casilla*> Juego::casillas() const {
  std::vector<Casilla*> lista;
  lista.reserve(casillas_->child_count());
  for (const auto& c : casillas_->children()) lista.push_back(static_cast<Casilla*>(c.get()));
  return lista;
}

// ---- The start of the screen, the set-up and the restore ----------------------------------

void Juego::iniciar() {
  global_->rng.randomize();
  conexiones_ += boton_atras_->pressed().connect([this] { _on_button_pressed("boton_atras"); });
  conexiones_ +=
      boton_atras_->pressed().connect([this] { foto_ampliada_->_on_boton_atras_presionado(); });
  conexiones_ += boton_revelar_letra_->pressed().connect(
      [this] { _on_button_pressed("boton_revelar_letra"); });
  mostrar_contadores();
  if (persistence_->data.primera_vez) {
    inicializar_juego();
  } else {
    cargar_juego();
  }
}

void Juego::inicializar_juego() {
  Datos& data = persistence_->data;
  data.photodata = global_->nuevo_orden();
  preparar_nivel();
  enrutar_fotos();
  asignar_fotos();
  crear_casillas();
  enrutar_letras();
  rotular_letras();
  data.primera_vez = false;
  persistence_->save_data();
}

void Juego::preparar_nivel() {
  Datos& data = persistence_->data;
  solucion = data.photodata[static_cast<std::size_t>(data.nivel - 1)].solution;
  data.indices_revelar.clear();
  for (std::size_t p = 0; p < solucion.size(); ++p) {
    data.indices_revelar.push_back(static_cast<std::int64_t>(p));
  }
  global_->rng.shuffle(data.indices_revelar);
  const auto fotos =
      global_->lista_de_fotos(data.photodata[static_cast<std::size_t>(data.nivel - 1)]);
  data.ruta_fotos.insert(data.ruta_fotos.end(), fotos.begin(), fotos.end());
  data.posibles_letras = obtener_posibles_letras();
  global_->rng.shuffle(data.posibles_letras);
}

std::vector<std::string> Juego::obtener_posibles_letras() {
  std::vector<std::string> letras;
  for (const char c : solucion) letras.emplace_back(1, c);
  std::vector<std::string> abecedario;
  for (char c = 'A'; c <= 'Z'; ++c) abecedario.emplace_back(1, c);
  const std::size_t senuelos = kLetras - std::min<std::size_t>(solucion.size(), kLetras);
  for (std::size_t i = 0; i < senuelos; ++i) {
    const std::size_t k = global_->rng.randi() % abecedario.size();
    letras.push_back(abecedario[k]);
    abecedario.erase(abecedario.begin() + static_cast<std::ptrdiff_t>(k));
  }
  return letras;
}

void Juego::cargar_juego() {
  const Datos& data = persistence_->data;
  solucion = data.photodata[static_cast<std::size_t>(data.nivel - 1)].solution;
  enrutar_fotos();
  asignar_fotos();
  crear_casillas();
  const auto cajas = casillas();
  for (const EntradaCasilla& e : data.letras_insertadas_en_casillas) {
    if (e.indice < 0 || static_cast<std::size_t>(e.indice) >= cajas.size()) continue;
    Casilla& c = *cajas[static_cast<std::size_t>(e.indice)];
    c.esta_libre = false;
    c.l = e.l;
    c.etiqueta().set_text(e.l);
    c.placeholder().set_visible(false);
    if (!e.tiene_letra_revelada) {
      c.indice_letra = e.indice_letra;
      c.set_enabled(true);
    } else {
      c.etiqueta().set_color(estilo::kVerde);
      c.tiene_letra_revelada = true;
    }
  }
  enrutar_letras();
  rotular_letras();
  for (const std::int64_t i : data.letras_removidas_de_letras) {
    if (i >= 0 && i < kLetras) ocultar_letra(static_cast<std::size_t>(i));
  }
}

void Juego::_on_button_pressed(const std::string& button) {
  if (button == "boton_atras") {
    sonido_clic_->play();
    boton_atras_presionado_.emit();
  } else if (button == "boton_revelar_letra") {
    sonido_clic_->play();
    boton_revelar_letra_presionado_.emit();
  }
}

// ---- Moves --------------------------------------------------------------------------------

void Juego::_on_letra_tocada(std::int64_t indice, const std::string& l) {
  const auto cajas = casillas();
  const auto libre =
      std::find_if(cajas.begin(), cajas.end(), [](const Casilla* c) { return c->esta_libre; });
  if (libre == cajas.end()) return;
  Casilla& casilla = **libre;
  Datos& data = persistence_->data;

  sonido_insertar_letra_->play();
  casilla.indice_letra = indice;
  casilla.esta_libre = false;
  casilla.l = l;
  casilla.placeholder().set_visible(false);
  casilla.etiqueta().set_text(l);
  casilla.entrar();
  casilla.set_enabled(true);
  data.letras_insertadas_en_casillas.push_back(
      {static_cast<std::int64_t>(casilla.index()), l, false, indice});
  ocultar_letra(static_cast<std::size_t>(indice));
  data.letras_removidas_de_letras.push_back(indice);

  if (palabra_ingresada_completamente()) {
    if (palabra_ingresada() == solucion) {
      nivel_superado();
    } else {
      sonido_palabra_incorrecta_->play();
      anim_->play("palabra_incorrecta");
    }
  }
  persistence_->save_data();
}

void Juego::_on_casilla_tocada(Casilla& casilla, std::optional<std::int64_t> indice_letra) {
  sonido_remover_letra_->play();
  vaciar_casilla(casilla);
  soltar_entrada(casilla);
  if (indice_letra) {
    mostrar_letra(static_cast<std::size_t>(*indice_letra));
    auto& removidas = persistence_->data.letras_removidas_de_letras;
    const auto it = std::find(removidas.begin(), removidas.end(), *indice_letra);
    if (it != removidas.end()) removidas.erase(it);
  }
  persistence_->save_data();
}

std::string Juego::palabra_ingresada() const {
  std::string palabra;
  for (const Casilla* c : casillas()) palabra += c->l;
  return palabra;
}

bool Juego::palabra_ingresada_completamente() const {
  return palabra_ingresada().size() == solucion.size();
}

// ---- The end of a level -------------------------------------------------------------------

void Juego::nivel_superado() {
  bloquear(true);
  Datos& data = persistence_->data;
  if (data.nivel != static_cast<std::int64_t>(data.photodata.size())) {
    ++data.nivel;
  } else {
    data.nivel = 1;
    data.photodata = global_->nuevo_orden();
  }
  data.monedas += 4;
  std::string resuelta = solucion;
  data.ruta_fotos.clear();
  preparar_nivel();
  data.letras_insertadas_en_casillas.clear();
  data.letras_removidas_de_letras.clear();
  sonido_palabra_correcta_->play();
  context_->scheduler.after(
      lifetime(), sonido_palabra_correcta_->length() + 0.5,
      [this, resuelta = std::move(resuelta)] { nivel_superado_.emit(resuelta); });
}

void Juego::_on_NivelSuperado_mostrado() {
  bloquear(false);
  mostrar_contadores();
  foto_ampliada_->set_visible(false);
  asignar_fotos();
  for (Casilla* c : casillas()) c->queue_free();
  conexiones_casillas_.clear();
  // The old boxes are gone only at the next frame; the new ones must count from 0.
  context_->scheduler.next_frame(lifetime(), [this] {
    crear_casillas();
    for (Letra* l : letras_) {
      if (l->esta_removida) l->mostrar();
    }
    rotular_letras();
  });
}

// ---- Shared steps -------------------------------------------------------------------------

void Juego::ocultar_letra(std::size_t indice) {
  letras_.at(indice)->ocultar();
}

void Juego::mostrar_letra(std::size_t indice) {
  letras_.at(indice)->mostrar();
}

void Juego::vaciar_casilla(Casilla& casilla) {
  casilla.esta_libre = true;
  casilla.l.clear();
  casilla.etiqueta().set_text("");
  casilla.placeholder().set_visible(true);
  casilla.set_enabled(false);
}

void Juego::soltar_entrada(const Casilla& casilla) {
  auto& entradas = persistence_->data.letras_insertadas_en_casillas;
  const auto posicion = static_cast<std::int64_t>(casilla.index());
  const auto it = std::find_if(entradas.begin(), entradas.end(),
                               [&](const EntradaCasilla& e) { return e.indice == posicion; });
  if (it != entradas.end()) entradas.erase(it);
}

void Juego::asignar_fotos() {
  const Datos& data = persistence_->data;
  const Entrada& entrada = data.photodata[static_cast<std::size_t>(data.nivel - 1)];
  for (std::size_t i = 0; i < fotos_.size() && i < data.ruta_fotos.size(); ++i) {
    fotos_[i]->asignar(context_->images, data.ruta_fotos[i],
                       Global::credito(data.ruta_fotos[i], entrada));
  }
}

void Juego::crear_casillas() {
  for (std::size_t i = 0; i < solucion.size(); ++i) {
    auto& casilla = casillas_->emplace_child<Casilla>(*context_);
    conexiones_casillas_ += casilla.casilla_tocada().connect(
        [this](Casilla& c, std::optional<std::int64_t> indice) { _on_casilla_tocada(c, indice); });
  }
}

void Juego::rotular_letras() {
  const auto& posibles = persistence_->data.posibles_letras;
  for (std::size_t i = 0; i < letras_.size() && i < posibles.size(); ++i) {
    letras_[i]->set_letra(posibles[i]);
  }
}

void Juego::enrutar_fotos() {
  for (Foto* f : fotos_) {
    conexiones_ += f->foto_tocada().connect([this](const std::string& ruta, const std::string& c) {
      foto_ampliada_->_on_foto_tocada(ruta, c);
    });
  }
}

void Juego::enrutar_letras() {
  for (Letra* l : letras_) {
    conexiones_ += l->letra_tocada().connect(
        [this](std::int64_t indice, const std::string& letra) { _on_letra_tocada(indice, letra); });
  }
}

void Juego::mostrar_contadores() {
  nivel_->set_text(std::to_string(persistence_->data.nivel));
  monedas_->set_text(std::to_string(persistence_->data.monedas));
}

void Juego::bloquear(bool bloqueado) {
  boton_atras_->set_enabled(!bloqueado);
  for (Foto* f : fotos_) f->set_enabled(!bloqueado);
  foto_ampliada_->set_enabled(!bloqueado);
  boton_revelar_letra_->set_enabled(!bloqueado);
  if (bloqueado) {
    for (Casilla* c : casillas()) c->set_enabled(false);
  }
}

}  // namespace pictolex
