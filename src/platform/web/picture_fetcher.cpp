#include "platform/web/picture_fetcher.hpp"

#include <emscripten.h>

#include <utility>

#include "platform/picture_header.hpp"

namespace {

// clang-format off
EM_JS(void, pictolex_fetch_pictures, (const char* root, const char* paths, int max_bytes), {
  const state = Module['pictolexPictures'] ||
      (Module['pictolexPictures'] = {pending: new Set(), arrived: 0, failed: 0});
  const base = UTF8ToString(root);
  for (const path of UTF8ToString(paths).split('\n')) {
    const file = base + path;
    if (!path || state.pending.has(path) || FS.analyzePath(file).exists) continue;
    state.pending.add(path);
    fetch(path)
      .then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        // No larger than the game will read: the drawing checks the picture itself.
        if (Number(response.headers.get('Content-Length')) > max_bytes) {
          throw new Error('larger than ' + max_bytes + ' bytes');
        }
        return response.arrayBuffer();
      })
      .then(function(bytes) {
        if (bytes.byteLength > max_bytes) throw new Error('larger than ' + max_bytes + ' bytes');
        FS.writeFile(file, new Uint8Array(bytes));
        state.arrived++;
        Module['_pictolex_store_folders']();
        if (Module['pictolexWake']) Module['pictolexWake']();
      })
      .catch(function(error) {
        state.failed++;
        console.warn('pictolex: picture not fetched', path, error);
      })
      .finally(function() { state.pending.delete(path); });
  }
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
