/*
 * Checks which handlers a Signal calls as connections are made, moved, dropped or outlived by
 * either side. Handlers are attached through a Sink, and the ScopedConnection that results, alone
 * or in a Connections bag, decides how long each stays attached. Most tests raise the signal,
 * change something, raise it again and compare a counter or log; the parameterized ones make the
 * change from inside a handler.
 */
#include "engine/signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/event_spy.hpp"

namespace {

using engine::Connections;
using engine::ScopedConnection;
using engine::Signal;
using engine::Sink;
using test_support::EventSpy;

TEST(Signal, EveryConnectedHandlerGetsTheArguments) {
  Signal<int, std::string> signal;
  EventSpy<int, std::string> a{Sink(signal)};
  EventSpy<int, std::string> b{Sink(signal)};
  signal.emit(7, "siete");
  signal.emit(8, "ocho");
  const std::vector<std::tuple<int, std::string>> expected{{7, "siete"}, {8, "ocho"}};
  EXPECT_EQ(a.calls(), expected);
  EXPECT_EQ(b.calls(), expected);
  EXPECT_EQ(signal.size(), 2u);
}

TEST(Signal, ConnectionEndsWithItsScopedConnection) {
  Signal<> signal;
  int calls = 0;
  {
    const ScopedConnection c = Sink(signal).connect([&] { ++calls; });
    signal.emit();
    EXPECT_TRUE(c.connected());
  }
  signal.emit();
  EXPECT_EQ(calls, 1);
  // A size of 0 shows the ended connection was removed from the signal, not just skipped when it
  // was raised.
  EXPECT_EQ(signal.size(), 0u);
}

TEST(Signal, ExplicitDisconnectAndMoveKeepOneLiveConnection) {
  Signal<> signal;
  int calls = 0;
  ScopedConnection first = Sink(signal).connect([&] { ++calls; });
  ScopedConnection moved = std::move(first);
  EXPECT_TRUE(moved.connected());
  signal.emit();
  // Assigning over a live connection ends the old one.
  moved = Sink(signal).connect([&] { calls += 10; });
  signal.emit();
  // The first raise adds 1 and the second 10. A total of 12 would mean the replaced handler had
  // still run.
  EXPECT_EQ(calls, 11);
  moved.disconnect();
  EXPECT_FALSE(moved.connected());
  signal.emit();
  EXPECT_EQ(calls, 11);
}

TEST(Signal, ReceiverDestroyedIsNeverCalled) {
  // A receiver that owns its connection, as every component does.
  struct Receiver {
    explicit Receiver(Sink<int> sink, std::vector<int>& log)
        : c(sink.connect([this, &log](int v) { log.push_back(v + offset); })) {}
    int offset = 100;
    // Declared last, so it is set up after `offset`, which its handler reads, and destroyed before
    // it. The handler holds `this`, so the receiver must stay at one address while connected.
    ScopedConnection c;
  };
  Signal<int> signal;
  std::vector<int> log;
  auto receiver = std::make_unique<Receiver>(Sink(signal), log);
  signal.emit(1);
  receiver.reset();
  signal.emit(2);  // ASan would flag a call into the freed receiver
  EXPECT_EQ(log, std::vector<int>{101});
}

TEST(Signal, ConnectionsBagEndsAllTogether) {
  Signal<> first;
  Signal<int> second;
  int calls = 0;
  Connections bag;
  bag += Sink(first).connect([&] { ++calls; });
  // One bag holds connections to signals with different argument types, whether added by += or
  // add().
  bag.add(Sink(second).connect([&](int) { ++calls; }));
  first.emit();
  second.emit(0);
  bag.clear();
  first.emit();
  second.emit(0);
  EXPECT_EQ(calls, 2);
}

// What a handler does to the connections while the signal is being raised.
struct DuringEmitCase {
  const char* name;
  bool first_drops_second;
  bool first_drops_itself;
  bool first_connects_third;
  std::vector<std::string> first_raise;
  std::vector<std::string> second_raise;
};

class SignalDuringEmit : public testing::TestWithParam<DuringEmitCase> {};

TEST_P(SignalDuringEmit, ChangesTakeEffectAsDocumented) {
  const auto& p = GetParam();
  Signal<> signal;
  std::vector<std::string> log;
  // All three exist, still empty, before any handler is connected, because the first handler
  // refers to each of them.
  ScopedConnection first;
  ScopedConnection second;
  ScopedConnection third;
  first = Sink(signal).connect([&] {
    log.emplace_back("first");
    if (p.first_drops_second) second.disconnect();
    if (p.first_drops_itself) first.disconnect();
    // Without the connected() test, the second raise would replace `third` with a fresh
    // connection, which waits for the next raise, and "third" would be missing from the log.
    if (p.first_connects_third && !third.connected()) {
      third = Sink(signal).connect([&] { log.emplace_back("third"); });
    }
  });
  second = Sink(signal).connect([&] { log.emplace_back("second"); });

  signal.emit();
  EXPECT_EQ(log, p.first_raise);
  log.clear();
  signal.emit();
  EXPECT_EQ(log, p.second_raise);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalDuringEmit,
    testing::Values(
        // A handler dropped mid-raise is not called, even later in the same raise.
        DuringEmitCase{"drops_a_later_handler", true, false, false, {"first"}, {"first"}},
        DuringEmitCase{"drops_itself", false, true, false, {"first", "second"}, {"second"}},
        // A handler connected mid-raise waits for the next raise.
        DuringEmitCase{"connects_another",
                       false,
                       false,
                       true,
                       {"first", "second"},
                       {"first", "second", "third"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Signal, SenderDestroyedBeforeItsConnection) {
  auto signal = std::make_unique<Signal<>>();
  ScopedConnection c = Sink(*signal).connect([] {});
  EXPECT_TRUE(c.connected());
  signal.reset();
  // The connection outlives the signal, so it has to learn that the sender is gone rather than
  // reach into it.
  EXPECT_FALSE(c.connected());
  c.disconnect();  // and again at scope end: both must be harmless
}

TEST(Signal, HandlerMayDestroyTheSender) {
  // e.g. a component that drops its one-shot timer from the timer's own timeout.
  auto signal = std::make_unique<Signal<>>();
  int calls = 0;
  ScopedConnection c = Sink(*signal).connect([&] {
    ++calls;
    signal.reset();
  });
  // The handler frees the signal while this call is still running on it, so emit() must not use
  // the signal's own members after the handler returns.
  signal->emit();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(c.connected());
}

}  // namespace
