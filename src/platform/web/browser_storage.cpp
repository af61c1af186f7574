/*
 * Keeps folders of Emscripten's in-memory file system in IndexedDB through IDBFS. They are mounted
 * and filled first, then the ready task runs; later changes reach the database when store_folders
 * syncs them, at the request of C++ or the page's scripts.
 */
#include "platform/web/browser_storage.hpp"

#include <emscripten.h>

#include <memory>
#include <utility>

namespace {

using Task = std::function<void()>;

// clang-format off
EM_JS(void, pictolex_open_stored_folders, (const char* folders, Task* task), {
  for (const folder of UTF8ToString(folders).split('\n')) {
    if (!folder) continue;
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
  }
  FS.syncfs(true, function(error) {
    // A failed load is only logged: the task must still run, or whatever waits for it would never
    // start.
    if (error) console.warn('pictolex: stored files could not be read', error);
    Module['_pictolex_run_task'](task);
  });
});

EM_JS(void, pictolex_js_store_folders, (), {
  const state = Module['pictolexStore'] || (Module['pictolexStore'] = {busy: false, again: false, done: 0});
  const run = function() {
    state.busy = true;
    FS.syncfs(false, function(error) {
      if (error) console.warn('pictolex: files could not be stored', error);
      state.busy = false;
      state.done++;
      // Three calls during one sync set the same flag and cost one more sync. Clearing it before
      // run lets a call during that next sync set it again.
      if (state.again) {
        state.again = false;
        run();
      }
    });
  };
  if (state.busy) state.again = true; else run();
});
// clang-format on

}  // namespace

// The task crosses into JavaScript as a pointer and comes back here exactly once.
extern "C" EMSCRIPTEN_KEEPALIVE void pictolex_run_task(Task* task) {
  const std::unique_ptr<Task> owned(task);
  (*owned)();
}

// For the page's own scripts: a fetched picture is stored at once.
extern "C" EMSCRIPTEN_KEEPALIVE void pictolex_store_folders() {
  platform::web::store_folders();
}

namespace platform::web {

void open_stored_folders(const std::vector<std::string>& folders, std::function<void()> ready) {
  std::string joined;
  // "a" and "b" are joined as "a\nb\n"; the script skips the empty piece after the last newline.
  for (const std::string& f : folders) joined += f + '\n';
  pictolex_open_stored_folders(joined.c_str(), std::make_unique<Task>(std::move(ready)).release());
}

void store_folders() {
  pictolex_js_store_folders();
}

}  // namespace platform::web
