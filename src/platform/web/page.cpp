#include "platform/web/page.hpp"

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(void, pictolex_page_ready, (), {
  if (Module['pictolexReady']) Module['pictolexReady']();
});

// The entry is added at the player's first touch or key, and again after each back the game
// takes: browsers pass over history entries a page adds while nobody uses it.
EM_JS(void, pictolex_page_listen, (platform::web::PageEvents* events), {
  const page = Module['pictolexPage'] = {backs: 0, taken: 0, leaving: false};
  const ours = function() { return !!(history.state && history.state.pictolex); };
  page.arm = function() {
    if (page.leaving || ours()) return;
    history.pushState({pictolex: true}, document.title);
  };
  page.onInput = function() { page.arm(); };
  page.onPop = function() {
    if (page.leaving) return;
    page.backs++;
    Module['_pictolex_page_wake'](events);
  };
  window.addEventListener('pointerdown', page.onInput, true);
  window.addEventListener('keydown', page.onInput, true);
  window.addEventListener('popstate', page.onPop);
  Module['pictolexWake'] = function() { Module['_pictolex_page_wake'](events); };
});

EM_JS(void, pictolex_page_unlisten, (), {
  const page = Module['pictolexPage'];
  if (!page) return;
  window.removeEventListener('pointerdown', page.onInput, true);
  window.removeEventListener('keydown', page.onInput, true);
  window.removeEventListener('popstate', page.onPop);
  delete Module['pictolexWake'];
});

EM_JS(int, pictolex_page_take_backs, (), {
  const page = Module['pictolexPage'];
  const n = page.backs;
  page.backs = 0;
  page.taken += n;
  return n;
});

EM_JS(void, pictolex_page_keep_entry, (), {
  Module['pictolexPage'].arm();
});

EM_JS(void, pictolex_page_leave, (), {
  const page = Module['pictolexPage'];
  page.leaving = true;
  history.back();
  // Opened with no page before it, the page stays: backs come to the game again.
  setTimeout(function() { page.leaving = false; }, 1000);
});
// clang-format on
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pictolex_page_wake(platform::web::PageEvents* events) {
  events->wake();
}

namespace platform::web {

void page_ready() {
  pictolex_page_ready();
}

PageEvents::PageEvents(Wake wake, void* data) : wake_(wake), data_(data) {
  pictolex_page_listen(this);
}

PageEvents::~PageEvents() {
  pictolex_page_unlisten();
}

int PageEvents::take_backs() {
  return pictolex_page_take_backs();
}

void PageEvents::keep_entry() {
  pictolex_page_keep_entry();
}

void PageEvents::leave() {
  pictolex_page_leave();
}

}  // namespace platform::web
