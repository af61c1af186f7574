/*
 * Keeps the sound switch in localStorage as 'on' or 'off', turning exceptions there into plain
 * return values.
 */
#include "platform/web/browser_settings.hpp"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(int, pictolex_stored_sound, (), {
  try {
    // Only the exact text 'off' means off; a missing key gives null and so counts as on.
    return localStorage.getItem('pictolex.sound') === 'off' ? 0 : 1;
  } catch (e) {
    return 1;
  }
});

EM_JS(int, pictolex_store_sound, (int on), {
  try {
    localStorage.setItem('pictolex.sound', on ? 'on' : 'off');
    return 1;
  } catch (e) {
    console.warn('pictolex: the sound setting could not be kept', e);
    return 0;
  }
});
// clang-format on
}  // namespace

namespace platform::web {

bool stored_sound() {
  return pictolex_stored_sound() != 0;
}

bool store_sound(bool on) {
  return pictolex_store_sound(on ? 1 : 0) != 0;
}

}  // namespace platform::web
