// The app's per-user data directory, where the save file lives.
#pragma once

#include <filesystem>

namespace platform {

// SDL's preference path for the game (created if needed; on Linux it honours XDG_DATA_HOME).
// Empty when the system offers none.
[[nodiscard]] std::filesystem::path data_directory();

}  // namespace platform
