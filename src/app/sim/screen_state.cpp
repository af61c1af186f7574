/*
 * Builds two JSON views of a running game, its record and its screen, and finds elements by name
 * for the script's commands. The screen view reads the puzzle through its accessors, then walks
 * the main screen's other children and lists the buttons and labels below each. The search
 * compares positions in the live tree, so the caller lays the stage out first.
 */
#include "app/sim/screen_state.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "app/sim/record_json.hpp"
#include "engine/widgets.hpp"
#include "game/juego.hpp"
#include "game/nivel_superado.hpp"
#include "model/reglas.hpp"

namespace sim {

namespace {

using nlohmann::json;

// Lower-case digits without a '#': r=255, g=128, b=0 gives "ff8000".
std::string hex(engine::Color c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

json button_state(const engine::Button& b) {
  return {{"text", b.text()}, {"enabled", b.enabled()}, {"visible", b.is_visible_in_tree()}};
}

json label_state(const engine::Label& l) {
  return {{"text", l.text()}, {"enabled", l.enabled()}, {"visible", l.is_visible_in_tree()}};
}

// Every button and label below a node, keyed by element name (the first of a name wins).
void collect_elements(const engine::Node& node, json& out) {
  for (const auto& child : node.children()) {
    // The caller's own keys count as taken too: panel_state puts in "visible" and "opacity" first,
    // so a child of either name is not listed.
    if (!out.contains(child->name())) {
      if (const auto* b = dynamic_cast<const engine::Button*>(child.get())) {
        out[child->name()] = button_state(*b);
      } else if (const auto* l = dynamic_cast<const engine::Label*>(child.get())) {
        out[child->name()] = label_state(*l);
      }
    }
    // Goes below children that were not listed as well, since a plain container may hold buttons.
    // The result is flat: nesting does not show.
    collect_elements(*child, out);
  }
}

json panel_state(const engine::Node& panel) {
  json out{{"visible", panel.is_visible_in_tree()}, {"opacity", panel.opacity()}};
  collect_elements(panel, out);
  return out;
}

// Every node with this name, depth first in drawing order.
void find_named(engine::Node& node, const std::string& name, std::vector<engine::Node*>& out) {
  for (const auto& child : node.children()) {
    if (child->name() == name) out.push_back(child.get());
    find_named(*child, name, out);
  }
}

}  // namespace

FoundElement find_element(engine::Node& root, const std::string& name,
                          std::optional<std::size_t> index) {
  std::vector<engine::Node*> found;
  find_named(root, name, found);
  if (found.empty()) return {nullptr, "no element named " + name};
  // Of several with the name (the menu and the puzzle screen both have a sound toggle), the
  // one a finger would reach at its centre; else the first.
  engine::Node* target = nullptr;
  for (engine::Node* n : found) {
    // The index is the place among siblings, not the rank among the matches. A node on its way out
    // is passed over even when it is the only match, which then reads as no element at all.
    if (n->is_queued_for_removal() || (index && n->index() != *index)) continue;
    // Kept as the fallback, so an element that is covered at its centre is still returned.
    if (target == nullptr) target = n;
    if (root.hit_test(n->global_rect().center()) == n) {
      target = n;
      break;
    }
  }
  if (target != nullptr) return {target, {}};
  if (!index) return {nullptr, "no element named " + name};
  return {nullptr, "no element " + name + " at index " + std::to_string(*index)};
}

json record_state(const pictolex::Datos& data) {
  json record = pictolex::to_json_sin_photodata(data);
  record["photodata_len"] = data.photodata.size();
  const auto n = data.nivel;
  // Levels count from 1 and the list from 0, so level 3 shows entry 2. Level 0, or a level beyond
  // the list's end, gives null.
  if (n >= 1 && static_cast<std::size_t>(n) <= data.photodata.size()) {
    record["entrada"] = pictolex::to_json(data.photodata[static_cast<std::size_t>(n - 1)]);
  } else {
    record["entrada"] = nullptr;
  }
  return record;
}

json screen_state(pictolex::Main& main, const engine::Node* logo) {
  pictolex::Juego& juego = main.juego();
  json screen;
  screen["Nivel"] = juego.nivel().text();
  screen["Monedas"] = juego.monedas().text();
  json casillas = json::array();
  for (const pictolex::Casilla* c : juego.casillas()) {
    // Boxes being removed are still listed, marked by "removing". Here a missing letter index is
    // written as null, unlike in the record, and both arms are made json to give the conditional
    // one type.
    casillas.push_back(
        {{"l", c->l()},
         {"esta_libre", c->esta_libre()},
         {"tiene_letra_revelada", c->tiene_letra_revelada()},
         {"indice_letra", c->indice_letra() ? json(*c->indice_letra()) : json(nullptr)},
         {"enabled", c->enabled()},
         {"color", hex(c->etiqueta().color())},
         {"removing", c->is_queued_for_removal()}});
  }
  screen["Casillas"] = std::move(casillas);
  json letras = json::array();
  for (std::size_t i = 0; i < pictolex::reglas::kLetras; ++i) {
    const pictolex::Letra& l = juego.letra(i);
    letras.push_back({{"l", l.l()},
                      {"esta_removida", l.esta_removida()},
                      {"opacity", l.opacity()},
                      {"enabled", l.enabled()}});
  }
  screen["Letras"] = std::move(letras);
  json fotos = json::array();
  for (std::size_t i = 0; i < pictolex::reglas::kFotos; ++i) {
    const pictolex::Foto& f = juego.foto(i);
    fotos.push_back(
        {{"ruta_foto", f.ruta_foto}, {"copyright", f.copyright}, {"enabled", f.enabled()}});
  }
  screen["Fotos"] = std::move(fotos);
  for (const engine::Button* b : {&juego.boton_atras(), &juego.boton_revelar_letra()}) {
    screen[b->name()] = {{"enabled", b->enabled()}, {"visible", b->is_visible_in_tree()}};
  }
  screen["FotoAmpliada"] = panel_state(juego.foto_ampliada());
  screen["FotoAmpliada"]["enabled"] = juego.foto_ampliada().enabled();
  for (const auto& child : main.children()) {
    // The puzzle's parts are already listed above. The other screens go in beside those keys, and
    // a child with the same name as one of them would replace it.
    if (child.get() == &juego) continue;
    screen[child->name()] = panel_state(*child);
  }
  // The key is there even once the splash is gone, so a script can read "visible" without testing
  // for it.
  screen["Logo"] = logo != nullptr ? panel_state(*logo) : json{{"visible", false}};
  return screen;
}

}  // namespace sim
