// The game's one palette, its fonts and the asset paths shared by several screens.
#pragma once

#include <array>

#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "engine/stage.hpp"
#include "engine/widgets.hpp"
#include "game/reglas.hpp"

namespace pictolex::estilo {

using engine::Color;

// Every screen is laid out on the phone's portrait canvas.
inline constexpr engine::Vec2 kLienzo = engine::Stage::kCanvasSize;

inline constexpr Color color_rgb(std::uint32_t rgb) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

inline constexpr Color kFondoArriba{0x2B, 0x2D, 0x5C};
inline constexpr Color kFondoAbajo{0x3F, 0x3A, 0x8C};
inline constexpr Color kSuperficie{0xFF, 0xFF, 0xFF};
inline constexpr Color kSuperficieApretada{0xEC, 0xEC, 0xF6};
inline constexpr Color kLabio{0xC5, 0xC7, 0xE4};
inline constexpr Color kAcento{0xFF, 0x9F, 0x43};
inline constexpr Color kAcentoLabio{0xD9, 0x74, 0x1C};
inline constexpr Color kOro{0xFF, 0xC8, 0x3D};
inline constexpr Color kVerde = color_rgb(reglas::kColorRevelada);  // revealed letters
inline constexpr Color kRojo{0xE5, 0x73, 0x73};
inline constexpr Color kTexto{0x2B, 0x2D, 0x42};
inline constexpr Color kTenue{0xB4, 0xB6, 0xE0};        // quiet text on the indigo board
inline constexpr Color kTextoSuave{0x5A, 0x5C, 0x86};   // quiet text on white cards
inline constexpr Color kHueco{0xFF, 0xFF, 0xFF, 0x26};  // an empty answer box
inline constexpr Color kSombra{0x10, 0x10, 0x30, 0x70};
inline constexpr Color kCasillaRevelada{0x2E, 0x31, 0x70};
// Text on the orange call to action: dark, since white on orange is hard to read.
inline constexpr Color kTextoSobreAcento = kTexto;
inline constexpr Color kPremio{0x8A, 0x5A, 0x00};  // the gold of the reward, on white cards

// The interface's fonts, pictures and sounds. Each list holds every one of its kind that a
// screen can show or play: the start-up check reads them, so a name added here is checked.
namespace fuente {
inline constexpr const char* kTitulos = "display";
inline constexpr const char* kTexto = "body";
inline constexpr std::array kTodas = {kTitulos, kTexto};
}  // namespace fuente

inline engine::TextStyle display(float size) {
  return {fuente::kTitulos, size};
}
inline engine::TextStyle body(float size) {
  return {fuente::kTexto, size};
}

// The raised white tile of letters and filled boxes.
inline engine::ButtonStyle ficha() {
  engine::ButtonStyle s;
  s.face = kSuperficie;
  s.face_pressed = kSuperficieApretada;
  s.face_disabled = kSuperficie;
  s.lip = kLabio;
  s.depth = 7;
  s.text = kTexto;
  s.text_disabled = kTexto;
  s.radius = 16;
  s.shadow = kSombra;
  s.shadow_blur = 10;
  return s;
}

// The orange call-to-action button.
inline engine::ButtonStyle boton_principal() {
  engine::ButtonStyle s;
  s.face = kAcento;
  s.face_pressed = Color{0xF2, 0x8E, 0x2E};
  s.face_disabled = Color{0xE8, 0xB8, 0x8C};
  s.lip = kAcentoLabio;
  s.depth = 8;
  s.text = kTextoSobreAcento;
  s.text_disabled = Color{0x5A, 0x4A, 0x3A};
  s.radius = 24;
  s.shadow = kSombra;
  s.shadow_blur = 14;
  return s;
}

// The dimmed backdrop under every dialog and panel; it also keeps presses from what is beneath.
inline engine::PanelStyle velo() {
  engine::PanelStyle s;
  s.fill = Color{0x14, 0x15, 0x35, 0xD8};
  return s;
}

// The white card of dialogs and panels.
inline engine::PanelStyle tarjeta() {
  engine::PanelStyle s;
  s.fill = kSuperficie;
  s.fill_bottom = Color{0xF1, 0xF0, 0xFB};
  s.radius = 40;
  s.shadow = Color{0, 0, 0, 0x90};
  s.shadow_blur = 40;
  s.shadow_offset = {0, 12};
  return s;
}

// The second choice of a dialog: indigo, raised like the call to action.
inline engine::ButtonStyle boton_secundario() {
  engine::ButtonStyle s;
  s.face = Color{0x55, 0x58, 0xB0};
  s.face_pressed = Color{0x4A, 0x4C, 0x9C};
  s.face_disabled = Color{0xD6, 0xD7, 0xE6};
  s.lip = Color{0x33, 0x35, 0x7A};
  s.depth = 8;
  s.text = kSuperficie;
  s.text_disabled = Color{0x4A, 0x4C, 0x76};
  s.radius = 24;
  s.shadow = kSombra;
  s.shadow_blur = 14;
  return s;
}

// The round indigo buttons of the top bar (back, sound).
inline engine::ButtonStyle boton_redondo() {
  engine::ButtonStyle s;
  s.face = Color{0x55, 0x58, 0xB0};
  s.face_pressed = Color{0x4A, 0x4C, 0x9C};
  s.face_disabled = Color{0x45, 0x47, 0x8A};
  s.lip = Color{0x33, 0x35, 0x7A};
  s.depth = 6;
  s.radius = 42;
  s.shadow = kSombra;
  s.shadow_blur = 10;
  return s;
}

// A quiet way out of a dialog: text only, no face.
inline engine::ButtonStyle boton_texto() {
  engine::ButtonStyle s;
  s.face = Color{0, 0, 0, 0};
  s.face_pressed = Color{0x2B, 0x2D, 0x5C, 0x18};
  s.face_disabled = Color{0, 0, 0, 0};
  s.text = Color{0x5A, 0x5C, 0x86};
  s.text_disabled = Color{0x62, 0x64, 0x88};
  s.radius = 20;
  return s;
}

namespace imagen {
inline constexpr const char* kEmblema = "assets/ui/logo.png";  // on the splash and the menu
inline constexpr const char* kAtras = "assets/ui/flecha_atras.png";
inline constexpr const char* kMoneda = "assets/ui/moneda.png";
inline constexpr const char* kRevelarLetra = "assets/ui/revelar_letra.png";
inline constexpr const char* kDestello = "assets/ui/destello.png";
inline constexpr const char* kSonido = "assets/ui/sonido.png";
inline constexpr const char* kSonidoApagado = "assets/ui/sonido_apagado.png";
inline constexpr const char* kVideo = "assets/ui/video.png";
inline constexpr std::array kTodas = {kEmblema,  kAtras,  kMoneda,        kRevelarLetra,
                                      kDestello, kSonido, kSonidoApagado, kVideo};
}  // namespace imagen

namespace sonido {
inline constexpr const char* kClic = "assets/sonidos/clic.wav";
inline constexpr const char* kInsertarLetra = "assets/sonidos/insertar_letra.wav";
inline constexpr const char* kRemoverLetra = "assets/sonidos/remover_letra.wav";
inline constexpr const char* kPalabraIncorrecta = "assets/sonidos/palabra_incorrecta.wav";
inline constexpr const char* kPalabraCorrecta = "assets/sonidos/palabra_correcta.wav";
inline constexpr const char* kArpa = "assets/sonidos/arpa.wav";
inline constexpr std::array kTodos = {
    kClic, kInsertarLetra, kRemoverLetra, kPalabraIncorrecta, kPalabraCorrecta, kArpa};
}  // namespace sonido

}  // namespace pictolex::estilo
