#pragma once
// An ad service for flow tests: initialised, with a rewarded video ready or not.
#include "game/services/ServiceLinks.h"

namespace quill::testing {

class FakeAds final : public services::AdService {
 public:
  bool rewardedReady = true;
  int rewardedShown = 0;

  bool isAdSDKInitialized() const override { return true; }
  bool isTablet() const override { return false; }
  bool isRewardedReady() const override { return rewardedReady; }
  bool isAppOpenReady() const override { return false; }
  void RequestBanner() override {}
  void LoadInterstitial() override {}
  void LoadRewardedAd() override {}
  void RequestInterstitialAppOpen() override {}
  void showAppOpen() override {}
  void ShowRewardedAd() override { ++rewardedShown; }
};

}  // namespace quill::testing
