// An error told to the player in a box of the system's, shown until it is closed. SIGTERM or
// SIGINT meanwhile still end the program at once, and no helper process of the box outlives it,
// even when the program itself is killed.
#pragma once

#include <string>

namespace platform {

void show_error_box(const std::string& title, const std::string& message);

}  // namespace platform
