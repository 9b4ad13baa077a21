#include "game/services/Telemetry.h"

#include <gtest/gtest.h>

#include "game/services/AdPacing.h"

namespace quill::services {
namespace {

struct Recorder : AnalyticsSink, AttributionSink {
  std::vector<std::string> sent;
  void logLevelUp(std::int64_t level, std::int64_t score) override {
    sent.push_back("levelup " + std::to_string(level) + " " + std::to_string(score));
  }
  void logEvent(std::string_view name, std::string_view parameter, std::int64_t value) override {
    sent.push_back(std::string(name) + " " + std::string(parameter) + "=" + std::to_string(value));
  }
  void sendEvent(std::string_view name, const std::vector<std::pair<std::string, std::string>>& values) override {
    std::string e(name);
    for (const auto& [k, v] : values) e += " " + k + "=" + v;
    sent.push_back(e);
  }
};

// The events of completing `level`, in the order the completion sends them.
std::vector<std::string> eventsOfCompleting(int level, const ServiceLinks* links, Recorder& r) {
  r.sent.clear();
  AppsFlyerAnalytics::SendCompleteLevelInfo(links, level);
  CheckAnalytics::SendCompleteLevelPlaytime(links, level, 42);
  CheckAnalytics::CheckAnalyticsLevel(links, level + 1);
  return r.sent;
}

TEST(Telemetry, MilestoneLevelsSendTheirEvents) {
  Recorder r;
  const ServiceLinks links{nullptr, nullptr, &r, &r};
  using V = std::vector<std::string>;
  EXPECT_EQ(eventsOfCompleting(10, &links, r), (V{"af_level_reached_10", "levelup 10 42", "LEVEL_10 count=1"}));
  EXPECT_EQ(eventsOfCompleting(11, &links, r), (V{"levelup 11 42"}));
  EXPECT_EQ(eventsOfCompleting(40, &links, r), (V{"af_level_reached_40", "levelup 40 42", "LEVEL_40 count=1"}));
  EXPECT_EQ(eventsOfCompleting(50, &links, r),
            (V{"af_achievement_unlocked af_description=Level_50", "levelup 50 42", "LEVEL_50 count=1"}));
  EXPECT_EQ(eventsOfCompleting(2000, &links, r), (V{"levelup 2000 42", "LEVEL_2000 count=1"}));
  // Without sinks nothing is sent (and nothing fails).
  const ServiceLinks none{};
  EXPECT_TRUE(eventsOfCompleting(10, &none, r).empty());
  EXPECT_TRUE(eventsOfCompleting(10, nullptr, r).empty());
}

TEST(Telemetry, PlayTimeRoundsHalvesToEven) {
  for (const auto& [seconds, rounded] : std::initializer_list<std::pair<double, int>>{
           {0.0, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {2.4999, 2}, {2.5001, 3}, {119.7, 120}, {-3, 0}}) {
    EXPECT_EQ(roundPlaytime(seconds), rounded) << seconds;
  }
}

TEST(AdPacing, AnInterstitialIsDueOnListedLevelsAndFromLevel21) {
  const std::vector<int> listed{11, 15, 18};
  for (int level : {1, 2, 10, 12, 13, 14, 16, 17, 19, 20}) EXPECT_FALSE(interstitialDue(level, 1, listed)) << level;
  for (int level : {11, 15, 18, 22, 100}) EXPECT_TRUE(interstitialDue(level, 0, listed)) << level;
  EXPECT_FALSE(interstitialDue(21, 0, listed));
  EXPECT_TRUE(interstitialDue(21, 1, listed));
}

}  // namespace
}  // namespace quill::services
