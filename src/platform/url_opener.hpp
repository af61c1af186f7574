// Opening web addresses (the store page): through the system, or recorded for headless runs.
#pragma once

#include <string>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& url) = 0;
};

// Hands the address to the system's browser or store app.
class SdlUrlOpener final : public UrlOpener {
 public:
  void open(const std::string& url) override;
};

// Opens nothing; keeps every address asked for, in order.
class RecordingUrlOpener final : public UrlOpener {
 public:
  void open(const std::string& url) override { opened_.push_back(url); }
  [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }
  void clear() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

}  // namespace platform
