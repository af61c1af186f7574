// The save record as JSON, under its stored key names, for the runner's `state` and the tests
// that read a file as the library would. The game itself never builds it.
#pragma once

#include <nlohmann/json.hpp>

#include "model/datos.hpp"

namespace pictolex {

[[nodiscard]] nlohmann::json to_json(const Entrada& e);
[[nodiscard]] nlohmann::json to_json(const EntradaCasilla& c);
[[nodiscard]] nlohmann::json to_json(const Photodata& p);
[[nodiscard]] nlohmann::json to_json(const Datos& d);
// Every key but "photodata": the part of a save that changes at each move.
[[nodiscard]] nlohmann::json to_json_sin_photodata(const Datos& d);

}  // namespace pictolex
