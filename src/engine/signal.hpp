// Typed events: the owner raises, others connect through a Sink and stay connected only as
// long as the ScopedConnection they keep.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct SlotBase {
  bool connected = true;
};
}  // namespace detail

// Ends the connection when it goes out of scope. Safe whichever of the signal and the
// connection dies first, and safe to drop while the signal is being raised.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  explicit ScopedConnection(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ScopedConnection(ScopedConnection&& other) noexcept = default;
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      disconnect();
      slot_ = std::move(other.slot_);
    }
    return *this;
  }
  ~ScopedConnection() { disconnect(); }

  void disconnect() {
    if (auto s = slot_.lock()) s->connected = false;
    slot_.reset();
  }
  [[nodiscard]] bool connected() const {
    auto s = slot_.lock();
    return s && s->connected;
  }

 private:
  std::weak_ptr<detail::SlotBase> slot_;
};

// A bag of connections that all end together, for a receiver with many.
class Connections {
 public:
  void add(ScopedConnection c) { list_.push_back(std::move(c)); }
  Connections& operator+=(ScopedConnection c) {
    add(std::move(c));
    return *this;
  }
  void clear() { list_.clear(); }

 private:
  std::vector<ScopedConnection> list_;
};

template <typename... Args>
class Sink;

template <typename... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  // Every connected handler runs; handlers connected during the raise wait for the next one.
  // Nothing touches the signal after the handlers, since one of them may destroy its owner.
  void emit(Args... args) {
    prune();
    const auto snapshot = slots_;
    for (const auto& s : snapshot) {
      if (s->connected) s->fn(args...);
    }
  }

  [[nodiscard]] std::size_t size() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->connected; }));
  }

 private:
  friend class Sink<Args...>;
  void prune() {
    std::erase_if(slots_, [](const auto& s) { return !s->connected; });
  }
  struct Slot : detail::SlotBase {
    explicit Slot(Handler f) : fn(std::move(f)) {}
    Handler fn;
  };
  std::vector<std::shared_ptr<Slot>> slots_;
};

// The public face of a Signal: connect only.
template <typename... Args>
class Sink {
 public:
  explicit Sink(Signal<Args...>& signal) : signal_(&signal) {}
  [[nodiscard]] ScopedConnection connect(typename Signal<Args...>::Handler fn) {
    auto slot = std::make_shared<typename Signal<Args...>::Slot>(std::move(fn));
    signal_->prune();  // ended connections go here too, for signals that are seldom raised
    signal_->slots_.push_back(slot);
    return ScopedConnection(slot);
  }

 private:
  Signal<Args...>* signal_;
};

}  // namespace engine
