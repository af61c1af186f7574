// The puzzle screen: four photos, the answer boxes and twelve letters; sets up, restores,
// plays and finishes a level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/containers.hpp"
#include "engine/context.hpp"
#include "engine/node.hpp"
#include "engine/signal.hpp"
#include "engine/widgets.hpp"
#include "game/casilla.hpp"
#include "game/foto.hpp"
#include "game/foto_ampliada.hpp"
#include "game/letra.hpp"

namespace pictolex {

class Global;
class Persistence;

class Juego : public engine::Node {
 public:
  static constexpr int kLetras = 12;
  static constexpr int kFotos = 4;

  Juego(engine::Context& context, Persistence& persistence, Global& global);

  // The current level's answer; always "solution" of the stored level order's current entry.
  std::string solucion;

  // The start of the screen: seed the generator, route the buttons, set up or restore.
  void iniciar();

  void inicializar_juego();
  void preparar_nivel();
  [[nodiscard]] std::vector<std::string> obtener_posibles_letras();
  void cargar_juego();
  void _on_button_pressed(const std::string& button);

  void _on_letra_tocada(std::int64_t indice, const std::string& l);
  void _on_casilla_tocada(Casilla& casilla, std::optional<std::int64_t> indice_letra);
  [[nodiscard]] std::string palabra_ingresada() const;
  [[nodiscard]] bool palabra_ingresada_completamente() const;

  void nivel_superado();
  void _on_NivelSuperado_mostrado();

  // Events. The level-solved event carries the solved answer, not the next one.
  [[nodiscard]] engine::Sink<std::string> senal_nivel_superado() {
    return engine::Sink<std::string>(nivel_superado_);
  }
  [[nodiscard]] engine::Sink<> boton_atras_presionado() {
    return engine::Sink<>(boton_atras_presionado_);
  }
  [[nodiscard]] engine::Sink<> boton_revelar_letra_presionado() {
    return engine::Sink<>(boton_revelar_letra_presionado_);
  }

  // The elements, for the screens around it and for whoever reads the screen.
  [[nodiscard]] engine::Button& boton_atras() { return *boton_atras_; }
  [[nodiscard]] engine::Button& boton_revelar_letra() { return *boton_revelar_letra_; }
  [[nodiscard]] engine::Label& nivel() { return *nivel_; }
  [[nodiscard]] engine::Label& monedas() { return *monedas_; }
  [[nodiscard]] std::vector<Casilla*> casillas() const;
  [[nodiscard]] Letra& letra(std::size_t i) { return *letras_.at(i); }
  [[nodiscard]] Foto& foto(std::size_t i) { return *fotos_.at(i); }
  [[nodiscard]] FotoAmpliada& foto_ampliada() { return *foto_ampliada_; }

 private:
  void construir();
  void construir_barra_superior();
  void construir_fotos();
  void construir_letras();
  void construir_anim();

  // Steps shared by the set-up, the moves and the end of a level.
  void ocultar_letra(std::size_t indice);
  void mostrar_letra(std::size_t indice);
  void vaciar_casilla(Casilla& casilla);
  void soltar_entrada(const Casilla& casilla);
  void asignar_fotos();
  void crear_casillas();
  void rotular_letras();
  void enrutar_fotos();
  void enrutar_letras();
  void mostrar_contadores();
  void bloquear(bool bloqueado);

  engine::Context* context_;
  Persistence* persistence_;
  Global* global_;

  engine::Button* boton_atras_ = nullptr;
  engine::Label* nivel_ = nullptr;
  engine::Label* monedas_ = nullptr;
  engine::Node* fotos_area_ = nullptr;
  std::vector<Foto*> fotos_;
  FotoAmpliada* foto_ampliada_ = nullptr;
  engine::Row* casillas_ = nullptr;
  std::vector<Letra*> letras_;
  engine::Button* boton_revelar_letra_ = nullptr;
  engine::Sound* sonido_clic_ = nullptr;
  engine::Sound* sonido_insertar_letra_ = nullptr;
  engine::Sound* sonido_remover_letra_ = nullptr;
  engine::Sound* sonido_palabra_incorrecta_ = nullptr;
  engine::Sound* sonido_palabra_correcta_ = nullptr;
  engine::Sound* sonido_arpa_ = nullptr;
  engine::AnimationPlayer* anim_ = nullptr;

  engine::Signal<std::string> nivel_superado_;
  engine::Signal<> boton_atras_presionado_;
  engine::Signal<> boton_revelar_letra_presionado_;
  engine::Connections conexiones_;
  engine::Connections conexiones_casillas_;
};

}  // namespace pictolex
