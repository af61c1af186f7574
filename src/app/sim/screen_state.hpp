// The scenario runner's view of a run: the record under its stored names and what the
// screen shows, as one JSON value.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/node.hpp"
#include "game/pantalla_principal.hpp"
#include "model/datos.hpp"

namespace sim {

// The record, with "photodata" replaced by its length and the current level's entry.
[[nodiscard]] nlohmann::json record_state(const pictolex::Datos& data);

// Labels, boxes, letters, photos, the puzzle's buttons, and every screen and panel.
// The splash, when it is still up, is shown as "Logo".
[[nodiscard]] nlohmann::json screen_state(pictolex::Main& main, const engine::Node* logo);

struct FoundElement {
  engine::Node* node = nullptr;
  std::string error;  // why there is none
  explicit operator bool() const { return node != nullptr; }
};

// The element named `name` (with an index, at that place among its siblings) that is not on its
// way out: of several, the one a tap at its centre reaches, else the first in drawing order.
[[nodiscard]] FoundElement find_element(engine::Node& root, const std::string& name,
                                        std::optional<std::size_t> index);

}  // namespace sim
