// The player's settings that are not progress (the sound switch), kept by the browser beside
// the save as the desktop keeps them in "settings.txt". Web build only.
#pragma once

namespace platform::web {

// The stored sound setting; on when nothing is stored or the browser keeps nothing.
[[nodiscard]] bool stored_sound();
// Keeps the sound setting for the next visit; false when the browser would not.
bool store_sound(bool on);

}  // namespace platform::web
