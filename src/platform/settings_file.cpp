#include "platform/settings_file.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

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
    if (!(in >> key) || key[0] == '#') continue;
    std::string rest;
    if (key == "sound") {
      std::string word;
      if (in >> word && !(in >> rest)) {
        if (const auto v = on_off(word)) s.sound = *v;
      }
    } else if (key == "window") {
      WindowPlacement p;
      if (in >> p.x >> p.y >> p.w >> p.h && !(in >> rest) && plausible(p)) s.window = p;
    } else if (key == "fullscreen") {
      std::string word;
      if (in >> word && !(in >> rest)) fullscreen = on_off(word);
    }
  }
  if (s.window && fullscreen) s.window->fullscreen = *fullscreen;
  return s;
}

SettingsFile::SettingsFile(std::filesystem::path dir) : path_(std::move(dir) / kName) {
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  settings_ = settings_from_text(text.str());
}

bool SettingsFile::set_sound(bool on) {
  settings_.sound = on;
  return store();
}

bool SettingsFile::set_window(const WindowPlacement& placement) {
  if (!plausible(placement)) return false;
  settings_.window = placement;
  return store();
}

bool SettingsFile::store() {
  std::filesystem::path tmp = path_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << to_text(settings_);
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path_, ec);
  if (!ec) return true;
  std::filesystem::remove(tmp, ec);
  return false;
}

}  // namespace platform
