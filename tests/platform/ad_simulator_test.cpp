// The ad simulator on the virtual clock: loads, failures, readiness, the test advert's close
// button and the rewarded video's reward.
#include "platform/ad_simulator.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/widgets.hpp"
#include "platform/test_advert.hpp"
#include "support/event_spy.hpp"
#include "support/stage_harness.hpp"

namespace {

using test_support::StageHarness;

// Every report, with the virtual time it arrived at.
struct Report {
  // The callback's name with its arguments joined by spaces, as in "rewarded coins 10", so one
  // string comparison checks both.
  std::string what;
  double at;
};

// Flattens each callback into a line of text, so a test can compare a whole run, its order
// included, with a list of strings.
class ListenerSpy final : public pictolex::AdListener {
 public:
  // Keeps only a pointer, so the scheduler has to outlive the spy.
  explicit ListenerSpy(const engine::Scheduler& clock) : clock_(&clock) {}
  void interstitial_loaded() override { add("interstitial_loaded"); }
  void interstitial_failed_to_load(int code) override {
    add("interstitial_failed " + std::to_string(code));
  }
  void interstitial_closed() override { add("interstitial_closed"); }
  void rewarded_video_loaded() override { add("rewarded_loaded"); }
  void rewarded_video_failed_to_load(int code) override {
    add("rewarded_failed " + std::to_string(code));
  }
  void rewarded(const std::string& currency, int amount) override {
    add("rewarded " + currency + " " + std::to_string(amount));
  }
  void rewarded_video_closed() override { add("rewarded_closed"); }

  [[nodiscard]] std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Report& r : reports) out.push_back(r.what);
    return out;
  }
  // Public so that tests can read the times and clear the list between two runs.
  std::vector<Report> reports;

 private:
  // The time is read inside the callback, so it is the moment of the report and not of the
  // request.
  void add(std::string what) { reports.push_back({std::move(what), clock_->now()}); }
  const engine::Scheduler* clock_;
};

// Equal load bounds make each load take exactly 2 s, so tests run 2.05 s to get just past it. The
// close delay (5 s) and the video length (15 s) are far enough apart to test a close between them.
platform::AdSimulatorOptions never_failing() {
  platform::AdSimulatorOptions o;
  o.load_min = 2;
  o.load_max = 2;
  o.failure_rates = {0, 0, 0, 0};
  o.close_after = 5;
  o.video_length = 15;
  return o;
}

class AdSimulatorTest : public ::testing::Test {
 protected:
  // Can be called again within a test: emplace destroys the previous simulator before building the
  // next. Changes a test made to settings_ beforehand are kept, except the two unit names, which
  // are set here.
  void start(platform::AdSimulatorOptions options) {
    ads_.emplace(std::move(options));
    ads_->attach(h_.scheduler, h_.root());
    settings_.interstitial_unit = "unit/interstitial";
    settings_.rewarded_unit = "unit/rewarded";
    ads_->start(settings_, spy_);
  }
  platform::AdSimulator& ads() { return *ads_; }
  // The advert's close button, tapped where it sits whether it is offered or not.
  void tap_close() { h_.tap_at(ads().advert()->close_button().global_rect().center()); }
  // Needs an advert to be up, since it searches the advert's "Ajustes" card. The cast to a
  // reference throws if the child found is not a Label.
  [[nodiscard]] const engine::Label& label(const std::string& name) {
    const engine::Node* card = ads().advert()->find_child("Ajustes");
    return dynamic_cast<const engine::Label&>(*card->find_child(name));
  }

  // Declared first because spy_ takes its scheduler and ads_ is attached to its root. Members are
  // destroyed in reverse, so the simulator goes before the settings, listener and stage it was
  // given.
  StageHarness h_;
  ListenerSpy spy_{h_.scheduler};
  pictolex::AdSettings settings_;
  // Optional so that a test can adjust settings_ and the options before the simulator exists.
  std::optional<platform::AdSimulator> ads_;
};

TEST_F(AdSimulatorTest, LoadsAfterADelayDrawnFromItsRange) {
  auto options = never_failing();
  options.load_min = 0.5;
  options.load_max = 3;
  start(options);
  std::vector<double> delays;
  for (int i = 0; i < 40; ++i) {
    const double asked = h_.scheduler.now();
    ads().request_interstitial();
    // A new request leaves a loaded one ready.
    EXPECT_EQ(ads().interstitial_ready(), i > 0);
    while (spy_.reports.size() < delays.size() + 1 && h_.scheduler.now() < asked + 10) h_.frame();
    // The loop above also gives up after 10 virtual seconds, so a load that never reports fails
    // here instead of hanging.
    ASSERT_EQ(spy_.reports.size(), delays.size() + 1);
    EXPECT_EQ(spy_.reports.back().what, "interstitial_loaded");
    EXPECT_TRUE(ads().interstitial_ready());
    delays.push_back(spy_.reports.back().at - asked);
  }
  const auto [shortest, longest] = std::minmax_element(delays.begin(), delays.end());
  EXPECT_GE(*shortest, 0.5);
  // Reports arrive on frames, so a load due at 3 s may be seen up to one frame later.
  EXPECT_LE(*longest, 3 + StageHarness::kFrame);
  EXPECT_GT(*longest - *shortest, 1.0) << "the delays should spread over the range";
}

TEST_F(AdSimulatorTest, ARequestWhileLoadingJoinsThatLoad) {
  start(never_failing());
  ads().request_rewarded_video();
  h_.run_for(1);
  ads().request_rewarded_video();
  // The clock is now at 2.05 s. The report is due at 2 s from the first request; had the second
  // one restarted the load, it would come at 3 s.
  h_.run_for(1.05);
  EXPECT_EQ(spy_.names(), std::vector<std::string>{"rewarded_loaded"});
  EXPECT_NEAR(spy_.reports[0].at, 2, StageHarness::kFrame);
  // Long enough for a separate load begun by the second request to show up as an extra report.
  h_.run_for(3);
  EXPECT_EQ(spy_.reports.size(), 1u);
}

TEST_F(AdSimulatorTest, FailsWithEachCodeAtItsRateAndTheSameSeedGivesTheSameRun) {
  const std::array<double, 4> rates{0.10, 0.05, 0.20, 0.15};
  constexpr int kLoads = 2000;
  // Each run gets a new simulator with its own seed. With no load delay, one frame settles each
  // request, so the names list holds one outcome per load. The virtual clock runs on between runs,
  // which is why names are compared and times are not.
  auto run = [&](std::uint64_t seed) {
    auto options = never_failing();
    options.load_min = 0;
    options.load_max = 0;
    options.failure_rates = rates;
    options.seed = seed;
    spy_.reports.clear();
    start(options);
    for (int i = 0; i < kLoads; ++i) {
      ads().request_interstitial();
      h_.frame();
    }
    return spy_.names();
  };
  const std::vector<std::string> first = run(11);
  ASSERT_EQ(first.size(), static_cast<std::size_t>(kLoads));
  for (int code = 0; code < 4; ++code) {
    const auto n =
        std::count(first.begin(), first.end(), "interstitial_failed " + std::to_string(code));
    // For code 0 this is 0.10 * 2000 = 200, give or take 4 * sqrt(200), about 57. The root of the
    // mean slightly exceeds the exact binomial deviation, sqrt(180), so the bound errs on the
    // loose side.
    const double expected = rates[static_cast<std::size_t>(code)] * kLoads;
    // Four standard deviations of a binomial count.
    EXPECT_NEAR(static_cast<double>(n), expected, 4 * std::sqrt(expected)) << "code " << code;
  }
  const auto loaded = std::count(first.begin(), first.end(), "interstitial_loaded");
  // The four rates add up to 0.5, so half the loads succeed: 1000, give or take 4 * sqrt(500),
  // about 89.
  EXPECT_NEAR(static_cast<double>(loaded), 0.5 * kLoads, 4 * std::sqrt(0.25 * kLoads));

  EXPECT_EQ(run(11), first);
  EXPECT_NE(run(12), first);
}

TEST_F(AdSimulatorTest, ReadyFromALoadUntilShownOrAFailedLoad) {
  auto options = never_failing();
  options.load_min = 0;
  options.load_max = 0;
  start(options);
  EXPECT_FALSE(ads().show_interstitial()) << "nothing loaded yet";
  h_.run_for(1);
  EXPECT_TRUE(spy_.reports.empty()) << "a refused show reports nothing";

  ads().request_interstitial();
  h_.frame();
  ASSERT_TRUE(ads().interstitial_ready());
  // Showing uses up the loaded advert, so readiness drops at once while the advert itself goes up.
  EXPECT_TRUE(ads().show_interstitial());
  EXPECT_FALSE(ads().interstitial_ready());
  EXPECT_NE(ads().advert(), nullptr);
  // Loading carries on behind the advert on screen, which sets up a ready advert that cannot be
  // shown yet.
  ads().request_interstitial();
  h_.frame();
  ASSERT_TRUE(ads().interstitial_ready());
  EXPECT_FALSE(ads().show_interstitial()) << "one advert at a time";
  // The refused show must not use up the waiting advert.
  EXPECT_TRUE(ads().interstitial_ready());
}

TEST_F(AdSimulatorTest, AFailedLoadDropsTheAdvertLoadedBefore) {
  auto options = never_failing();
  options.load_min = 0;
  options.load_max = 0;
  // Only code 3 can occur, at even odds, so a success followed by a failure is all but certain
  // within 200 loads.
  options.failure_rates = {0, 0, 0, 0.5};
  start(options);
  // Load until a success is followed by a failure.
  bool was_ready = false;
  for (int i = 0; i < 200; ++i) {
    ads().request_rewarded_video();
    h_.frame();
    const bool failed = spy_.reports.back().what == "rewarded_failed 3";
    EXPECT_EQ(ads().rewarded_video_ready(), !failed);
    // The passing exit: this failure followed a success, and the check above has just seen
    // readiness dropped.
    if (failed && was_ready) return;
    was_ready = ads().rewarded_video_ready();
  }
  FAIL() << "no failure after a success in 200 loads";
}

TEST_F(AdSimulatorTest, InterstitialOffersItsCloseButtonOnlyAfterItsDelay) {
  start(never_failing());
  ads().request_interstitial();
  h_.run_for(2.05);
  ASSERT_TRUE(ads().show_interstitial());
  platform::TestAdvert* advert = ads().advert();
  ASSERT_NE(advert, nullptr);
  EXPECT_EQ(label("Unit valor").text(), "unit/interstitial");
  EXPECT_EQ(label("Adverts valor").text(), "Test");

  // At 4.9 s the button is not yet offered and the tap has to be ignored; the next 0.2 s crosses
  // the 5 s mark.
  h_.run_for(4.9);
  EXPECT_FALSE(advert->close_offered());
  tap_close();
  h_.run_for(0.2);
  EXPECT_EQ(spy_.names(), std::vector<std::string>{"interstitial_loaded"});
  ASSERT_TRUE(advert->close_offered());

  tap_close();
  EXPECT_EQ(spy_.reports.size(), 1u) << "the report comes in a frame, not inside the press";
  h_.frame();
  EXPECT_EQ(spy_.names(), (std::vector<std::string>{"interstitial_loaded", "interstitial_closed"}));
  EXPECT_EQ(ads().advert(), nullptr);
  // advert() is already null here; the node itself is given one more frame to leave the root.
  h_.frame();
  EXPECT_EQ(h_.root().child_count(), 0u) << "the advert has left the stage";
}

TEST_F(AdSimulatorTest, TheAdvertKeepsPressesFromTheGameBeneath) {
  // Added before the advert and covering the whole canvas, so a press that leaked through at
  // either point would fire it.
  auto& beneath = h_.root().emplace_child<engine::Button>("Debajo");
  beneath.set_rect({0, 0, 720, 1280});
  test_support::EventSpy<> pressed(beneath.pressed());
  start(never_failing());
  ads().request_interstitial();
  h_.run_for(2.05);
  ASSERT_TRUE(ads().show_interstitial());
  h_.tap_at({360, 700});
  h_.tap_at({100, 1250});
  EXPECT_FALSE(pressed.fired());
}

TEST_F(AdSimulatorTest, BackKeyClosesTheAdvertOnceItMayBeClosed) {
  start(never_failing());
  ads().request_interstitial();
  h_.run_for(2.05);
  ASSERT_TRUE(ads().show_interstitial());
  // Taking the key is separate from closing: before the delay it is swallowed and the advert
  // stays.
  EXPECT_TRUE(ads().back_key()) << "the advert takes the key";
  h_.frame();
  EXPECT_NE(ads().advert(), nullptr);
  h_.run_for(5);
  EXPECT_TRUE(ads().back_key());
  h_.frame();
  EXPECT_EQ(spy_.names().back(), "interstitial_closed");
  EXPECT_FALSE(ads().back_key()) << "nothing up: the key is the game's";
}

TEST_F(AdSimulatorTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
  // Set before start(), which hands the settings to the simulator.
  settings_.test_ads = false;
  settings_.child_directed = true;
  start(never_failing());
  ads().request_rewarded_video();
  h_.run_for(2.05);
  ads().show_rewarded_video();
  ASSERT_NE(ads().advert(), nullptr);
  EXPECT_EQ(label("Unit valor").text(), "unit/rewarded");
  EXPECT_EQ(label("Adverts valor").text(), "Live");
  EXPECT_EQ(label("Child-directed valor").text(), "Yes");

  // Closed early: closed, and no reward.
  h_.run_for(6);
  ASSERT_TRUE(ads().advert()->close_offered());
  tap_close();
  // Runs well past the 15 s mark, so a reward still pending after the early close would show up.
  h_.run_for(20);
  EXPECT_EQ(spy_.names(), (std::vector<std::string>{"rewarded_loaded", "rewarded_closed"}));

  // Watched: the reward as the video ends, the close only when the player closes it.
  spy_.reports.clear();
  ads().request_rewarded_video();
  h_.run_for(2.05);
  ads().show_rewarded_video();
  const double shown_at = h_.scheduler.now();
  // Stops 0.1 s short of the end; the next 0.2 s crosses it.
  h_.run_for(14.9);
  EXPECT_EQ(spy_.names(), std::vector<std::string>{"rewarded_loaded"});
  EXPECT_FALSE(ads().advert()->video_finished());
  h_.run_for(0.2);
  ASSERT_EQ(spy_.reports.size(), 2u);
  EXPECT_EQ(spy_.reports[1].what, "rewarded coins 10");
  EXPECT_NEAR(spy_.reports[1].at - shown_at, 15, 2 * StageHarness::kFrame);
  h_.run_for(30);
  EXPECT_EQ(spy_.reports.size(), 2u) << "it stays up until closed";
  tap_close();
  h_.frame();
  EXPECT_EQ(spy_.names().back(), "rewarded_closed");
  EXPECT_EQ(spy_.reports.size(), 3u);
}

// Unlike a refused interstitial, which reports nothing, this still sends a close, and in the next
// frame rather than inside the call.
TEST_F(AdSimulatorTest, AVideoShownWithNoneReadyCountsAsClosed) {
  start(never_failing());
  ads().show_rewarded_video();
  EXPECT_EQ(ads().advert(), nullptr);
  EXPECT_TRUE(spy_.reports.empty());
  h_.frame();
  EXPECT_EQ(spy_.names(), std::vector<std::string>{"rewarded_closed"});
}

}  // namespace
