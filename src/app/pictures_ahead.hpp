// The pictures of the level being played and of the levels after it, in that order: what a
// build that downloads pictures on demand fetches before they are shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/datos.hpp"

namespace app {

// The four pictures of each of `levels` levels of the order from level `nivel` (1-based) on, as
// far as the order reaches (a new order is drawn only after its last level).
[[nodiscard]] std::vector<std::string> pictures_ahead(const pictolex::Photodata& order,
                                                      std::int64_t nivel, int levels);

}  // namespace app
