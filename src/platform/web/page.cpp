#include "platform/web/page.hpp"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, pictolex_page_ready, (), {
  if (Module['pictolexReady']) Module['pictolexReady']();
});
// clang-format on
}  // namespace

namespace platform::web {

void page_ready() {
  pictolex_page_ready();
}

}  // namespace platform::web
