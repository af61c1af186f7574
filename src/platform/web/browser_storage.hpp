// Folders of the browser's file system kept in IndexedDB, so that the fetched pictures outlive
// the page (the save has a store of its own: browser_save.hpp). Web build only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::web {

// Mounts each folder on IndexedDB and fills it with what was stored there before; `ready` runs
// once, when every folder holds its stored files (at once if the browser keeps none).
void open_stored_folders(const std::vector<std::string>& folders, std::function<void()> ready);

// Writes what changed in the stored folders to IndexedDB, in the background. Calls that come
// while a write is under way are folded into one more write after it.
void store_folders();

}  // namespace platform::web
