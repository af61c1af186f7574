// The pictures of the level being played and of the levels after it, in that order: what a
// build that downloads pictures on demand fetches before they are shown.
#pragma once

#include <string>
#include <vector>

#include "game/datos.hpp"

namespace app {

// The four pictures of each of `levels` levels from the record's current one, as far as the
// level order reaches (a new order is drawn only after its last level).
[[nodiscard]] std::vector<std::string> pictures_ahead(const pictolex::Datos& datos, int levels);

}  // namespace app
