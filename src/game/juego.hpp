// The puzzle screen: shows the level in play (four photos, the answer boxes, twelve letters)
// and forwards the player's presses to the model, turning what they did into sounds and
// animations. The rules of play live in the model (Partida).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/containers.hpp"
#include "engine/context.hpp"
#include "engine/node.hpp"
#include "engine/signal.hpp"
#include "engine/sound_switch.hpp"
#include "engine/widgets.hpp"
#include "game/boton_sonido.hpp"
#include "game/casilla.hpp"
#include "game/foto.hpp"
#include "game/foto_ampliada.hpp"
#include "game/letra.hpp"
#include "model/partida.hpp"

namespace pictolex {

class Global;
class Persistence;

class Juego : public engine::Node {
 public:
  Juego(engine::Context& context, Persistence& persistence, Global& global,
        engine::SoundSwitch& sonido);

  // The start of the screen: seed the generator, route the buttons, set up or restore.
  void iniciar();
  void inicializar_juego();
  void cargar_juego();
  // The screen's own buttons, as their presses reach it.
  enum class Boton { atras, revelar_letra };
  void _on_button_pressed(Boton button);
  // What a press of the back button does, for the system's back key.
  void pulsar_atras();

  // The moves.
  void _on_letra_tocada(std::size_t indice);
  void _on_casilla_tocada(std::size_t posicion);
  // The keyboard's moves: a press of the first shown letter button carrying l, and a press
  // of the rightmost box holding a placed letter. Nothing when there is none.
  void teclear_letra(char l);
  void borrar_ultima_letra();

  // The letter reveal, bought or rewarded.
  void revelar_letra();
  void _on_comodin_comprado();
  void _on_rewarded(const std::string& currency, int amount);

  // The end of a level, once the record has moved on: lock, celebrate, then raise
  // nivel_superado with the solved answer.
  void completar_nivel(std::string resuelta);
  // The rebuild for the next level, under the fully shown panel.
  void _on_NivelSuperado_mostrado();

  // Events. The level-solved event carries the solved answer, not the next one.
  [[nodiscard]] engine::Sink<std::string> nivel_superado() {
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
  [[nodiscard]] BotonSonido& boton_sonido() { return *boton_sonido_; }
  [[nodiscard]] engine::Label& nivel() { return *nivel_; }
  [[nodiscard]] engine::Label& monedas() { return *monedas_; }
  [[nodiscard]] const std::vector<Casilla*>& casillas() const { return casillas_; }
  [[nodiscard]] Letra& letra(std::size_t i) { return *letras_.at(i); }
  [[nodiscard]] Foto& foto(std::size_t i) { return *fotos_.at(i); }
  [[nodiscard]] FotoAmpliada& foto_ampliada() { return *foto_ampliada_; }
  // Whether the screen is locked between a solved word and the rebuild.
  [[nodiscard]] bool bloqueado() const { return bloqueado_; }

 private:
  void construir();
  void construir_barra_superior();
  void construir_fotos();
  void construir_letras();
  void construir_anim();
  void enrutar();

  // Showing the model.
  void mostrar_nivel();
  void asignar_fotos();
  void crear_casillas();
  void rotular_letras();
  void mostrar_contadores();
  void bloquear(bool bloqueado);
  // A reveal, bought or not: the command that makes it, then what the player sees of it.
  template <class Orden>
  void mostrar_revelado(Orden&& orden, bool mostrar_pago);

  [[nodiscard]] const Partida& partida() const;

  engine::Context* context_;
  Persistence* persistence_;
  Global* global_;
  engine::SoundSwitch* sonido_;
  bool bloqueado_ = false;

  engine::Button* boton_atras_ = nullptr;
  BotonSonido* boton_sonido_ = nullptr;
  engine::Label* nivel_ = nullptr;
  engine::Label* monedas_ = nullptr;
  std::vector<Foto*> fotos_;
  FotoAmpliada* foto_ampliada_ = nullptr;
  engine::Row* fila_casillas_ = nullptr;
  std::vector<Casilla*> casillas_;  // by position
  std::vector<Letra*> letras_;      // by index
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
