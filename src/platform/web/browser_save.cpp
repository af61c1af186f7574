/*
 * Passes the sealed save between C++ and the page's Module['pictolexSaves'], which does the
 * storing. Opening comes first: the ready task runs when start calls back, and reads are then
 * answered within the call. A write returns at once with a sequence number or a negated failure
 * code. Its outcome comes later through pictolex_save_written, which calls written on the same
 * BrowserSave and so the callback given to on_written. Both kinds of failure get their words from
 * browser_save_error.
 */
#include "platform/web/browser_save.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Task = std::function<void()>;

// clang-format off
EM_JS(void, pictolex_open_browser_save, (const char* folder, Task* task), {
  Module['pictolexSaves'].start(UTF8ToString(folder), function() {
    Module['_pictolex_run_save_task'](task);
  });
});

EM_JS(void, pictolex_on_page_hidden, (Task* task), {
  Module['pictolexSaves'].onHidden(function() { Module['_pictolex_call_task'](task); });
});

// 0 ok (and its size in *size), 1 missing, 2 unopenable.
EM_JS(int, pictolex_save_read_status, (int generation, int* size), {
  const r = Module['pictolexSaves'].read(generation);
  if (r.status === 'ok') {
    // HEAP32 is indexed in 4-byte ints, so the address is divided by 4: 4096 becomes index 1024.
    // Nothing is stored on the other paths.
    HEAP32[size >> 2] = r.bytes.length;
    return 0;
  }
  return r.status === 'missing' ? 1 : 2;
});

// Copies the whole record without a bound, so `out` must have room for the size that
// pictolex_save_read_status gave for the same generation.
EM_JS(void, pictolex_save_read_into, (int generation, std::uint8_t* out), {
  HEAPU8.set(Module['pictolexSaves'].read(generation).bytes, out);
});

EM_JS(int, pictolex_save_write, (void* self, const std::uint8_t* bytes, int size), {
  // A copy: the game's buffer is reused by the next save.
  const copy = HEAPU8.slice(bytes, bytes + size);
  return Module['pictolexSaves'].write(copy, function(seq, code) {
    // The page holds `self` as a bare address until the write ends, so the BrowserSave must
    // outlive each write it has begun.
    Module['_pictolex_save_written'](self, code);
  });
});

// Returns the address of a malloc'd, null-terminated name that the caller must free, or 0 when
// there is no name. lengthBytesUTF8 leaves out the terminator, hence the + 1.
EM_JS(int, pictolex_save_set_aside, (int generation), {
  const name = Module['pictolexSaves'].setAside(generation);
  if (!name) return 0;
  const size = lengthBytesUTF8(name) + 1;
  const out = _malloc(size);
  stringToUTF8(name, out, size);
  return out;
});
// clang-format on

// Each is a reason from the failure codes of saves.js.
constexpr int kFull = 2;
constexpr int kElsewhere = 3;
constexpr int kNoStore = 4;

int generation_number(pictolex::Generation generation) {
  return generation == pictolex::Generation::current ? 0 : 1;
}

}  // namespace

// The task crosses into JavaScript as a pointer and comes back here exactly once.
extern "C" EMSCRIPTEN_KEEPALIVE void pictolex_run_save_task(Task* task) {
  // Owned before it is called, so the task and its captures are freed even if it throws.
  const std::unique_ptr<Task> owned(task);
  (*owned)();
}

// A task that lasts for the page: called each time it is hidden.
extern "C" EMSCRIPTEN_KEEPALIVE void pictolex_call_task(Task* task) {
  (*task)();
}

extern "C" EMSCRIPTEN_KEEPALIVE void pictolex_save_written(void* self, int code) {
  static_cast<const platform::web::BrowserSave*>(self)->written(code);
}

namespace platform::web {

void open_browser_save(const std::filesystem::path& earlier_folder, std::function<void()> ready) {
  // The folder's text is a temporary that lasts only for this call; the script turns it into a
  // JavaScript string before it returns.
  pictolex_open_browser_save(earlier_folder.string().c_str(),
                             std::make_unique<Task>(std::move(ready)).release());
}

void on_page_hidden(std::function<void()> flush) {
  // Kept for the page's life, as the page keeps the game.
  pictolex_on_page_hidden(std::make_unique<Task>(std::move(flush)).release());
}

pictolex::StoreError browser_save_error(int code) {
  switch (code) {
    case kFull:
      return {"the browser's storage for this site is full",
              "IndexedDB refused the save: quota exceeded"};
    case kElsewhere:
      return {"the game is open in another tab", "another tab holds the game: nothing is written"};
    case kNoStore:
      return {"the browser gave the game no storage", "IndexedDB could not be opened"};
    // Any code without a case of its own ends here, so the player still gets a message.
    default:
      return {"the browser could not store the game",
              "the IndexedDB transaction failed (see the console)"};
  }
}

BrowserSave::BrowserSave() = default;
BrowserSave::~BrowserSave() = default;

pictolex::PrepareResult BrowserSave::prepare() {
  // The tab's claim was made before the game started: open_browser_save waits for it.
  return {};
}

pictolex::WriteResult BrowserSave::replace(std::span<const std::uint8_t> bytes) {
  // The script copies the bytes before returning, so the span need only be valid during this call.
  const int seq = pictolex_save_write(this, bytes.data(), static_cast<int>(bytes.size()));
  // Refused at once: -3, for example, becomes code 3, kElsewhere.
  if (seq < 0) return {browser_save_error(-seq)};
  return {std::nullopt, true};
}

FileBytes BrowserSave::read(pictolex::Generation generation, std::size_t max_size) const {
  const int g = generation_number(generation);
  int size = 0;
  switch (pictolex_save_read_status(g, &size)) {
    case 0:
      break;
    case 1:
      return {pictolex::ReadStatus::missing, {}, {}};
    default:
      return {pictolex::ReadStatus::unopenable,
              {},
              {"the browser would not let the game read its saved game",
               "IndexedDB could not be read (see the console)"}};
  }
  // Checked before the buffer is allocated. With a max_size of 100, a record of 100 bytes is read
  // and one of 101 is reported as damaged.
  if (static_cast<std::size_t>(size) > max_size) return {pictolex::ReadStatus::damaged, {}, {}};
  FileBytes out{
      pictolex::ReadStatus::ok, std::vector<std::uint8_t>(static_cast<std::size_t>(size)), {}};
  pictolex_save_read_into(g, out.bytes.data());
  return out;
}

std::optional<std::filesystem::path> BrowserSave::set_aside(pictolex::Generation generation) {
  char* name = reinterpret_cast<char*>(pictolex_save_set_aside(generation_number(generation)));
  if (name == nullptr) return std::nullopt;
  std::filesystem::path where(name);
  // The path has its own copy of the name by now; free matches the script's _malloc.
  std::free(name);
  return where;
}

void BrowserSave::on_written(pictolex::SaveStore::Written told) {
  told_ = std::move(told);
}

void BrowserSave::written(int code) const {
  // With no callback set, the outcome is dropped.
  if (!told_) return;
  if (code == 0) {
    told_({});
  } else {
    told_({browser_save_error(code)});
  }
}

}  // namespace platform::web
