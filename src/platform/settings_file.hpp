// The player's settings that are not progress: the sound switch and the window's place. They
// live in a small text file of their own beside the save, so that the save record keeps its
// keys and a damaged settings file costs nothing but the defaults.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/save_files.hpp"

namespace platform {

// Where the window was and how big, in the desktop's coordinates; size in window units.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool fullscreen = false;

  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

struct Settings {
  bool sound = true;
  std::optional<WindowPlacement> window;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// The settings as text and back. Lines that cannot be read are skipped, leaving that setting
// at its default.
[[nodiscard]] std::string to_text(const Settings& settings);
[[nodiscard]] Settings settings_from_text(const std::string& text);

// Read and written with the save's care: never through a link, only a regular file, at most
// kMaxSize bytes, through a fresh temporary of its own renamed over the old file and flushed.
class SettingsFile {
 public:
  static constexpr const char* kName = "settings.txt";
  // A real file is a few dozen bytes.
  static constexpr std::size_t kMaxSize = 4096;

  // Reads `dir`/settings.txt; a missing or unreadable file gives the defaults.
  explicit SettingsFile(const std::filesystem::path& dir);

  [[nodiscard]] const Settings& settings() const { return settings_; }
  // Why a file that is there was not read, naming it, for one line in the log; empty when it
  // was read or there is none.
  [[nodiscard]] const std::string& problem() const { return problem_; }
  // Each writes the whole file at once; false when it could not be written, the setting then
  // holding for this run only.
  bool set_sound(bool on);
  bool set_window(const WindowPlacement& placement);

 private:
  bool store();

  SaveFiles files_;
  Settings settings_;
  std::string problem_;
};

}  // namespace platform
