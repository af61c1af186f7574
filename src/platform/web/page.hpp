// The game's side of its page (web build only): telling the page's loading view when the game
// shows its first frame, and the Module settings that page passes in.
#pragma once

namespace platform::web {

// The first frame is on screen: the page takes its loading view away.
void page_ready();

}  // namespace platform::web
