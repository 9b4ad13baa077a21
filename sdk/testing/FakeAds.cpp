#include "sdk/testing/FakeAds.h"

#include <algorithm>

namespace quill::sdk::testing {

int FakeAds::count(std::string_view call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }

void FakeAds::setReady(std::string_view unit, bool ready) {
  std::erase(ready_, std::string(unit));
  if (ready) ready_.emplace_back(unit);
}
bool FakeAds::isReady(std::string_view unit) const { return std::find(ready_.begin(), ready_.end(), unit) != ready_.end(); }
bool FakeAds::isRewardedUnit(std::string_view unit) const {
  return std::find(rewardedUnits_.begin(), rewardedUnits_.end(), unit) != rewardedUnits_.end();
}

AdInfo FakeAds::info(std::string_view unit) const {
  return {std::string(unit), "FakeNetwork", isRewardedUnit(unit) ? "REWARDED" : "INTER", revenue};
}

void FakeAds::finishInitialisation() {
  later([this] {
    if (onInitialised_) onInitialised_();
  });
}

void FakeAds::loaded(std::string_view id) {
  const std::string unit(id);
  later([this, unit] {
    setReady(unit, true);
    if (isRewardedUnit(unit)) rewarded(unit).loaded.invoke(info(unit));
    else interstitial(unit).loaded.invoke(info(unit));
  });
}

void FakeAds::loadFailed(std::string_view id, AdErrorCode code) {
  const std::string unit(id);
  later([this, unit, code] {
    setReady(unit, false);
    const AdError e{code, std::string(toString(code))};
    if (isRewardedUnit(unit)) rewarded(unit).loadFailed.invoke(unit, e);
    else interstitial(unit).loadFailed.invoke(unit, e);
  });
}

void FakeAds::displayFailed(std::string_view id, AdErrorCode code) {
  const std::string unit(id);
  later([this, unit, code] {
    setReady(unit, false);
    const AdError e{code, std::string(toString(code))};
    if (isRewardedUnit(unit)) rewarded(unit).displayFailed.invoke(info(unit), e);
    else interstitial(unit).displayFailed.invoke(info(unit), e);
  });
}

void FakeAds::clicked(std::string_view id) {
  const std::string unit(id);
  later([this, unit] {
    if (isRewardedUnit(unit)) rewarded(unit).clicked.invoke(info(unit));
    else interstitial(unit).clicked.invoke(info(unit));
  });
}

void FakeAds::hidden(std::string_view id) {
  const std::string unit(id);
  later([this, unit] {
    if (isRewardedUnit(unit)) rewarded(unit).hidden.invoke(info(unit));
    else interstitial(unit).hidden.invoke(info(unit));
  });
}

void FakeAds::rewardReceived(std::string_view id) {
  const std::string unit(id);
  later([this, unit] { rewarded(unit).rewardReceived.invoke(info(unit)); });
}

void FakeAds::finishVideo(std::string_view unit) {
  rewardReceived(unit);
  hidden(unit);
}

void FakeAds::skipVideo(std::string_view unit) { hidden(unit); }

void FakeAds::bannerLoaded(std::string_view id) {
  const std::string unit(id);
  later([this, unit] {
    banner(unit).loaded.invoke(info(unit));
    banner(unit).revenuePaid.invoke(info(unit));
  });
}

void FakeAds::setSdkKey(std::string_view key) {
  calls.push_back("setSdkKey");
  sdkKey = std::string(key);
}

void FakeAds::initialize(std::function<void()> onInitialised) {
  calls.push_back("initialize");
  onInitialised_ = std::move(onInitialised);
  if (autoInitialise) finishInitialisation();
}

void FakeAds::createBanner(std::string_view unit, BannerPosition) {
  calls.push_back("createBanner " + std::string(unit));
  if (autoLoad) bannerLoaded(unit);
}

void FakeAds::showBanner(std::string_view unit) { calls.push_back("showBanner " + std::string(unit)); }

void FakeAds::loadInterstitial(std::string_view unit) {
  calls.push_back("loadInterstitial " + std::string(unit));
  if (autoLoad) loaded(unit);
}

void FakeAds::loadRewarded(std::string_view unit) {
  calls.push_back("loadRewarded " + std::string(unit));
  if (!isRewardedUnit(unit)) rewardedUnits_.emplace_back(unit);
  if (autoLoad) loaded(unit);
}

void FakeAds::showInterstitial(std::string_view id) {
  calls.push_back("showInterstitial " + std::string(id));
  if (!isReady(id)) return displayFailed(id, AdErrorCode::NotReady);
  setReady(id, false);
  if (!autoDisplay) return;
  const std::string unit(id);
  later([this, unit] {
    interstitial(unit).displayed.invoke(info(unit));
    interstitial(unit).revenuePaid.invoke(info(unit));
  });
}

void FakeAds::showRewarded(std::string_view id) {
  calls.push_back("showRewarded " + std::string(id));
  if (!isRewardedUnit(id)) rewardedUnits_.emplace_back(id);
  if (!isReady(id)) return displayFailed(id, AdErrorCode::NotReady);
  setReady(id, false);
  if (!autoDisplay) return;
  const std::string unit(id);
  later([this, unit] {
    rewarded(unit).displayed.invoke(info(unit));
    rewarded(unit).revenuePaid.invoke(info(unit));
  });
}

}  // namespace quill::sdk::testing
