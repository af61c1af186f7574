// Opening web addresses (the store page) through the system.
#pragma once

#include <string>

#include "game/url_opener.hpp"

namespace platform {

// Hands the address to the system's browser or store app.
class SdlUrlOpener final : public pictolex::UrlOpener {
 public:
  void open(const std::string& url) override;
};

}  // namespace platform
