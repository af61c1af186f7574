// Checks, at start-up, that a resource the game cannot do without is there and usable: a
// font opens, a picture decodes, a sound decodes and has a length. Needs a running Runtime.
#pragma once

#include <string>
#include <vector>

#include "platform/assets.hpp"

namespace platform {

// Empty when every file is usable; otherwise a message naming the first that is not, by its
// full path, and what is wrong with it. The kind of check follows the extension.
[[nodiscard]] std::string check_assets(const Assets& assets, const std::vector<std::string>& paths);

}  // namespace platform
