// Watches one typed event: counts its raises and keeps their arguments, for as long as it lives.
#pragma once

#include <cstddef>
#include <tuple>
#include <vector>

#include "engine/signal.hpp"

namespace test_support {

template <typename... Args>
class EventSpy {
 public:
  EventSpy() = default;
  explicit EventSpy(engine::Sink<Args...> sink) { watch(sink); }
  // The connection's handler points at this spy, so it stays where it was made.
  EventSpy(const EventSpy&) = delete;
  EventSpy& operator=(const EventSpy&) = delete;

  // Starts watching another event (the previous one is let go) and forgets earlier raises.
  void watch(engine::Sink<Args...> sink) {
    calls_.clear();
    connection_ = sink.connect([this](Args... args) { calls_.emplace_back(args...); });
  }
  void stop() { connection_.disconnect(); }

  [[nodiscard]] std::size_t count() const { return calls_.size(); }
  [[nodiscard]] bool fired() const { return !calls_.empty(); }
  [[nodiscard]] const std::vector<std::tuple<Args...>>& calls() const { return calls_; }
  // The arguments of the latest raise; only when fired().
  [[nodiscard]] const std::tuple<Args...>& last() const { return calls_.back(); }
  void clear() { calls_.clear(); }

 private:
  std::vector<std::tuple<Args...>> calls_;
  engine::ScopedConnection connection_;
};

}  // namespace test_support
