#pragma once
// A scriptable ad SDK for the game's tests. It records every call, answers readiness as the
// test sets it, and delivers the callbacks the test asks for through the MainThreadQueue,
// so they arrive in the next frame, never inside a call, as from the real stand-ins.
//
//   FakeAds ads(queue);
//   ads.autoLoad = true;                  // a load makes the unit ready, "loaded" next frame
//   game.showRewarded();  engine.tick(dt); // "displayed" + "revenue paid" next frame
//   ads.finishVideo(unit); engine.tick(dt); // "reward received", then "hidden"
#include <string>
#include <vector>

#include "sdk/Ads.h"
#include "sdk/MainThreadQueue.h"

namespace quill::sdk::testing {

class FakeAds final : public AdService {
 public:
  explicit FakeAds(MainThreadQueue& queue) : queue_(queue) {}

  // --- what the game did ---
  std::vector<std::string> calls;  // "initialize", "loadInterstitial <unit>", "showRewarded <unit>", ...
  std::string sdkKey;
  int count(std::string_view call) const;  // how often a call (with its unit) was made

  // --- how it answers ---
  bool tablet = false;
  bool autoInitialise = true;  // initialize() reports back next frame
  bool autoLoad = false;       // loads fill (ready + "loaded" next frame)
  bool autoDisplay = true;     // a show of a ready unit: "displayed" and "revenue paid" next frame
  double revenue = 0.01;
  void setReady(std::string_view unit, bool ready);
  bool isReady(std::string_view unit) const;

  // --- callbacks the test sends (delivered next frame) ---
  AdInfo info(std::string_view unit) const;
  void finishInitialisation();
  void loaded(std::string_view unit);  // interstitial or rewarded, by what was loaded last
  void loadFailed(std::string_view unit, AdErrorCode code = AdErrorCode::NoFill);
  void displayFailed(std::string_view unit, AdErrorCode code = AdErrorCode::Display);
  void clicked(std::string_view unit);
  void hidden(std::string_view unit);        // an interstitial closed
  void finishVideo(std::string_view unit);   // reward received, then hidden
  void skipVideo(std::string_view unit);     // hidden without a reward
  void rewardReceived(std::string_view unit);
  void bannerLoaded(std::string_view unit);  // loaded, and revenue paid

  // --- AdService ---
  void setSdkKey(std::string_view key) override;
  void initialize(std::function<void()> onInitialised) override;
  bool isTablet() const override { return tablet; }
  void createBanner(std::string_view unit, BannerPosition position) override;
  void showBanner(std::string_view unit) override;
  void loadInterstitial(std::string_view unit) override;
  bool isInterstitialReady(std::string_view unit) const override { return isReady(unit); }
  void showInterstitial(std::string_view unit) override;
  void loadRewarded(std::string_view unit) override;
  bool isRewardedReady(std::string_view unit) const override { return isReady(unit); }
  void showRewarded(std::string_view unit) override;

 private:
  void later(std::function<void()> fn) { queue_.post(alive_, std::move(fn)); }
  bool isRewardedUnit(std::string_view unit) const;
  MainThreadQueue& queue_;
  std::function<void()> onInitialised_;
  std::vector<std::string> ready_;
  std::vector<std::string> rewardedUnits_;
  Liveness alive_ = makeLiveness();
};

}  // namespace quill::sdk::testing
