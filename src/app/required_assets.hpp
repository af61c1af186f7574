// The resources the game cannot run without, checked at start-up by both programs: missing or
// damaged, they stop the game with a message naming the file. The list is made from the
// interface's own lists of fonts, pictures and sounds. (The puzzle pictures are not among
// them: a missing one is drawn as a placeholder.)
#pragma once

#include <string>
#include <vector>

#include "platform/assets.hpp"

namespace app {

[[nodiscard]] const std::vector<std::string>& required_assets();

// Empty when all are usable; else a message naming the first file that is not.
[[nodiscard]] std::string check_required_assets(const platform::Assets& assets);

}  // namespace app
