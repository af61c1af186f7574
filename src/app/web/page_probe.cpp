/*
 * Publishes a pointer to the probe on the page's Module object and answers the page's questions
 * through two exported C functions, which forward to the methods on that pointer. State and find
 * both build JSON from the session and store it in the same string, whose buffer they return. A
 * reply from one is therefore overwritten by the next call to either, and the page must copy the
 * text first.
 */
#include "app/web/page_probe.hpp"

#include <emscripten.h>

#include <optional>

#include "app/sim/screen_state.hpp"

namespace app::web {

namespace {
// clang-format off
EM_JS(void, pictolex_set_probe, (PageProbe* probe), {
  Module['pictolexProbe'] = probe;
});
// clang-format on
}  // namespace

PageProbe::PageProbe(app::Session& session) : session_(&session) {
  pictolex_set_probe(this);
}

PageProbe::~PageProbe() {
  pictolex_set_probe(nullptr);
}

const char* PageProbe::state() {
  const nlohmann::json out{{"t", session_->scheduler().now()},
                           {"sound", session_->sound().on()},
                           {"record", sim::record_state(session_->persistence().registro())},
                           {"screen", sim::screen_state(session_->main(), session_->logo())},
                           // An advert drawn over the game (the ad simulator's).
                           {"advert", session_->overlay().child_count() > 0}};
  answer_ = out.dump();
  return answer_.c_str();
}

const char* PageProbe::find(const std::string& name, int index) {
  engine::Stage& stage = session_->stage();
  // Positions come from the layout pass, so it runs first; otherwise a tap could aim at where the
  // element was before a change.
  stage.layout();
  const auto found = sim::find_element(
      stage.root(), name, index < 0 ? std::nullopt : std::optional<std::size_t>(index));
  if (!found) {
    answer_ = nlohmann::json{{"error", found.error}}.dump();
  } else {
    const engine::Vec2 c = found.node->global_rect().center();
    answer_ = nlohmann::json{{"x", c.x}, {"y", c.y}}.dump();
  }
  return answer_.c_str();
}

}  // namespace app::web

// The pointer is dereferenced as it is, so the page must pass the handle of a living probe, not
// the null left after destruction.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pictolex_probe_state(app::web::PageProbe* probe) {
  return probe->state();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* pictolex_probe_find(app::web::PageProbe* probe,
                                                                const char* name, int index) {
  return probe->find(name, index);
}
