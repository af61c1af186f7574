/*
 * Turns the settings into lines of a key and its values and back, and keeps them in step with a
 * file. The constructor loads once; each setter changes the copy in memory first and then rewrites
 * the whole file from it. The same range check guards placements read from the file and those
 * passed in.
 */
#include "platform/settings_file.hpp"

#include <cstdint>
#include <sstream>

namespace platform {

namespace {

// Beyond any real desktop; a larger number is a damaged file.
constexpr int kLargest = 100000;

bool plausible(const WindowPlacement& p) {
  return p.w > 0 && p.h > 0 && p.w <= kLargest && p.h <= kLargest && p.x > -kLargest &&
         p.x < kLargest && p.y > -kLargest && p.y < kLargest;
}

std::optional<bool> on_off(const std::string& word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

}  // namespace

std::string to_text(const Settings& s) {
  std::ostringstream out;
  out << "# Pictolex settings\n";
  out << "sound " << (s.sound ? "on" : "off") << '\n';
  if (s.window) {
    const WindowPlacement& w = *s.window;
    out << "window " << w.x << ' ' << w.y << ' ' << w.w << ' ' << w.h << '\n';
    out << "fullscreen " << (w.fullscreen ? "on" : "off") << '\n';
  }
  return out.str();
}

Settings settings_from_text(const std::string& text) {
  Settings s;
  std::optional<bool> fullscreen;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string key;
    // A blank line fails the extraction, so key[0] is looked at only when there is a key.
    if (!(in >> key) || key[0] == '#') continue;
    std::string rest;
    if (key == "sound") {
      std::string word;
      // The second extraction has to fail: "sound on" counts, while "sound on off" is ignored
      // whole.
      if (in >> word && !(in >> rest)) {
        if (const auto v = on_off(word)) s.sound = *v;
      }
    } else if (key == "window") {
      WindowPlacement p;
      // Parsed into a local first, so a bad line such as "window 10 20 0 600", with no width,
      // leaves an earlier good one standing.
      if (in >> p.x >> p.y >> p.w >> p.h && !(in >> rest) && plausible(p)) s.window = p;
    } else if (key == "fullscreen") {
      std::string word;
      if (in >> word && !(in >> rest)) fullscreen = on_off(word);
    }
  }
  // Applied after the loop so the two lines may come in either order; without a window line,
  // fullscreen is dropped.
  if (s.window && fullscreen) s.window->fullscreen = *fullscreen;
  return s;
}

SettingsFile::SettingsFile(const std::filesystem::path& dir)
    : files_(dir / kName, /*keep_previous=*/false) {
  const FileBytes read = files_.read(Generation::current, kMaxSize);
  const std::string name = files_.path_of(Generation::current).string();
  switch (read.status) {
    case ReadStatus::ok:
      settings_ = settings_from_text(std::string(read.bytes.begin(), read.bytes.end()));
      return;
    case ReadStatus::missing:
      return;
    case ReadStatus::damaged:
      problem_ = name + " is far too big to be the settings";
      break;
    case ReadStatus::unopenable:
      problem_ = name + " cannot be read (" + read.error.detail + ")";
      break;
  }
  // Reached only by the cases that break; a file read or missing has returned with problem_ still
  // empty.
  problem_ += "; the default settings are used";
}

bool SettingsFile::set_sound(bool on) {
  settings_.sound = on;
  return store();
}

bool SettingsFile::set_window(const WindowPlacement& placement) {
  // A placement that reading would reject is never stored; the previous one stays.
  if (!plausible(placement)) return false;
  settings_.window = placement;
  return store();
}

bool SettingsFile::store() {
  const std::string text = to_text(settings_);
  return files_.replace({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}).ok();
}

}  // namespace platform
