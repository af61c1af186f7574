// The game's side of its page (web build only): telling the page's loading view when the game
// shows its first frame, and the page's own events that concern the frame loop.
#pragma once

namespace platform::web {

// The first frame is on screen: the page takes its loading view away.
void page_ready();

// What the page itself reports to the game, past SDL's events: a back gesture (Android's back
// key, the browser's back button) and the arrival of a fetched picture. Each wakes the frame
// loop through `wake`. The page keeps one history entry of its own, so that a back gesture
// comes to the game instead of leaving the page. One at a time.
class PageEvents {
 public:
  using Wake = void (*)(void* data);
  PageEvents(Wake wake, void* data);
  ~PageEvents();
  PageEvents(const PageEvents&) = delete;
  PageEvents& operator=(const PageEvents&) = delete;

  // The back gestures since the last call.
  [[nodiscard]] int take_backs();
  // The game took the back: the page's entry is put back for the next one.
  void keep_entry();
  // The game is done (its root screen): go on back, past the page, as a phone's back does.
  void leave();
  // Called from the page's events.
  void wake() { wake_(data_); }

 private:
  Wake wake_;
  void* data_;
};

}  // namespace platform::web
