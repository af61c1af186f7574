#include "platform/web/picture_fetcher.hpp"

#include <emscripten.h>

#include <utility>

#include "platform/picture_header.hpp"

namespace {

// clang-format off
EM_JS(void, pictolex_fetch_pictures, (const char* root, const char* paths, int max_bytes), {
  let state = Module['pictolexPictures'];
  if (!state) {
    // `wanted`: the pictures of the last request (the level open now and those ahead); one
    // of them that did not arrive is asked for again, after 1 s, 2 s, 4 s... up to 30 s, and
    // at once when the browser says the network is back. One larger than the game reads is
    // not asked for again: it would be refused the same way.
    state = Module['pictolexPictures'] = {pending: new Set(), arrived: 0, failed: 0, retried: 0,
                                          base: "", max: 0, wanted: new Set(), tries: new Map(),
                                          waiting: new Map(), refused: new Set()};
    const too_large = function() { return new Error('larger than ' + state.max + ' bytes'); };
    state.get = function(path) {
      const file = state.base + path;
      if (state.pending.has(path) || state.refused.has(path) || FS.analyzePath(file).exists) {
        return;
      }
      state.pending.add(path);
      fetch(path)
        .then(function(response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          // No larger than the game will read: the drawing checks the picture itself.
          if (Number(response.headers.get('Content-Length')) > state.max) {
            state.refused.add(path);
            throw too_large();
          }
          return response.arrayBuffer();
        })
        .then(function(bytes) {
          if (bytes.byteLength > state.max) {
            state.refused.add(path);
            throw too_large();
          }
          FS.writeFile(file, new Uint8Array(bytes));
          state.arrived++;
          state.tries.delete(path);
          Module['_pictolex_store_folders']();
          if (Module['pictolexWake']) Module['pictolexWake']();
        })
        .catch(function(error) {
          state.failed++;
          console.warn('pictolex: picture not fetched', path, error);
          state.pending.delete(path);
          if (!state.refused.has(path)) state.later(path);
        })
        .finally(function() { state.pending.delete(path); });
    };
    state.later = function(path) {
      if (!state.wanted.has(path) || state.waiting.has(path)) return;
      const tries = (state.tries.get(path) || 0) + 1;
      state.tries.set(path, tries);
      const ms = Math.min(30000, 1000 * Math.pow(2, tries - 1)) * (0.8 + 0.4 * Math.random());
      state.waiting.set(path, setTimeout(function() { state.again(path); }, ms));
    };
    state.again = function(path) {
      clearTimeout(state.waiting.get(path));
      state.waiting.delete(path);
      if (!state.wanted.has(path)) return;
      state.retried++;
      state.get(path);
    };
    addEventListener('online', function() {
      for (const path of Array.from(state.waiting.keys())) {
        state.tries.delete(path);
        state.again(path);
      }
    });
  }
  state.base = UTF8ToString(root);
  state.max = max_bytes;
  state.wanted = new Set(UTF8ToString(paths).split('\n').filter(function(p) { return p; }));
  for (const path of state.wanted) state.get(path);
});

EM_JS(int, pictolex_pictures_arrived, (), {
  return Module['pictolexPictures'] ? Module['pictolexPictures'].arrived : 0;
});
// clang-format on

}  // namespace

namespace platform::web {

PictureFetcher::PictureFetcher(std::string root) : root_(std::move(root)) {
  if (!root_.empty() && root_.back() != '/') root_ += '/';
}

void PictureFetcher::fetch(const std::vector<std::string>& paths) const {
  std::string joined;
  for (const std::string& p : paths) joined += p + '\n';
  pictolex_fetch_pictures(root_.c_str(), joined.c_str(), static_cast<int>(kMaxPictureFileSize));
}

int PictureFetcher::arrived() const {
  return pictolex_pictures_arrived();
}

}  // namespace platform::web
