// An ImageStore that decodes nothing: every image is just its path; loads are recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.hpp"

namespace test_support {

class FakeImage : public engine::Image {
 public:
  explicit FakeImage(std::string path) : path_(std::move(path)) {}
  [[nodiscard]] const std::string& path() const override { return path_; }

 private:
  std::string path_;
};

class FakeImageStore : public engine::ImageStore {
 public:
  [[nodiscard]] std::shared_ptr<const engine::Image> load(const std::string& path) override;
  // Every path asked for, in order, repeats included.
  [[nodiscard]] const std::vector<std::string>& loads() const { return loads_; }
  void prefetch(const std::string& path) override { prefetches_.push_back(path); }
  [[nodiscard]] const std::vector<std::string>& prefetches() const { return prefetches_; }

 private:
  std::vector<std::string> loads_;
  std::vector<std::string> prefetches_;
};

}  // namespace test_support
