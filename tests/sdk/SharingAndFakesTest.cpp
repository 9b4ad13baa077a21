// Desktop sharing, and the fakes' promise: answers arrive later, never inside a call.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "sdk/desktop/DesktopSharing.h"
#include "sdk/testing/FakeAds.h"
#include "sdk/testing/FakeServices.h"

namespace quill::sdk {
namespace {

TEST(UrlEncode, KeepsUnreservedAndEncodesEveryOtherByte) {
  struct Case {
    const char* text;
    const char* encoded;
  };
  for (const Case c : {Case{"abc-XYZ_0.9~", "abc-XYZ_0.9~"}, Case{"a b", "a%20b"}, Case{"a&b=c?d#e/f", "a%26b%3Dc%3Fd%23e%2Ff"},
                       Case{"line\nbreak", "line%0Abreak"}, Case{"çözmeye İ", "%C3%A7%C3%B6zmeye%20%C4%B0"}, Case{"100%", "100%25"},
                       Case{"", ""}})
    EXPECT_EQ(urlEncode(c.text), c.encoded) << c.text;
}

TEST(DesktopSharing, SharesThroughTheUrlOpenerAndAnswersInstalledFromTheSetting) {
  Engine engine;
  std::vector<std::string> opened;
  engine.setUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
  DesktopSharing off(engine, false, "mailto:?body=");
  EXPECT_FALSE(off.isAppInstalled("any.app"));
  DesktopSharing on(engine, true, "https://share.invalid/send?text=");
  EXPECT_TRUE(on.isAppInstalled("any.app"));
  on.shareText("Play this!\n\nAndroid: \nhttps://store.invalid/app?id=1 \n", "any.app", "Share");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://share.invalid/send?text=Play%20this%21%0A%0AAndroid%3A%20%0Ahttps%3A%2F%2Fstore.invalid%2Fapp%3Fid%3D1%20%0A");
}

TEST(Fakes, AnswerInTheNextFrameNeverInsideTheCall) {
  Engine engine;
  auto& queue = engine.service<MainThreadQueue>();
  testing::FakeAds ads(queue);
  ads.autoLoad = true;
  std::vector<std::string> got;
  auto& r = ads.rewarded("rewarded-unit");
  r.loaded.addListener([&](const AdInfo&) { got.push_back("loaded"); });
  r.displayed.addListener([&](const AdInfo&) { got.push_back("displayed"); });
  r.rewardReceived.addListener([&](const AdInfo&) { got.push_back("reward"); });
  r.hidden.addListener([&](const AdInfo&) { got.push_back("hidden"); });
  r.displayFailed.addListener([&](const AdInfo&, const AdError& e) { got.push_back("display failed " + std::string(toString(e.code))); });

  ads.showRewarded("rewarded-unit");  // not loaded yet
  ads.loadRewarded("rewarded-unit");
  EXPECT_TRUE(got.empty());
  engine.tick(1.0f / 60);
  EXPECT_EQ(got, (std::vector<std::string>{"display failed ad not ready", "loaded"}));
  EXPECT_TRUE(ads.isRewardedReady("rewarded-unit"));
  got.clear();
  ads.showRewarded("rewarded-unit");
  EXPECT_TRUE(got.empty());
  engine.tick(1.0f / 60);
  ads.finishVideo("rewarded-unit");
  EXPECT_EQ(got, (std::vector<std::string>{"displayed"}));
  engine.tick(1.0f / 60);
  EXPECT_EQ(got, (std::vector<std::string>{"displayed", "reward", "hidden"}));
  EXPECT_EQ(ads.count("showRewarded rewarded-unit"), 2);

  testing::FakeRemoteConfig config(queue);
  config.served = {{"database_easy", "1"}};
  bool done = false;
  config.fetchAndActivate([&](FetchCompletion c, bool activated) { done = c == FetchCompletion::Completed && activated; });
  EXPECT_FALSE(done);
  EXPECT_EQ(config.getValue("database_easy").asLong(), 0);
  engine.tick(1.0f / 60);
  EXPECT_TRUE(done);
  EXPECT_EQ(config.getValue("database_easy").asLong(), 1);
}

}  // namespace
}  // namespace quill::sdk
