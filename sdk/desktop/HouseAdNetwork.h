#pragma once
// The desktop ad SDK: a house-ad network drawn by the game's own engine (HouseAdOverlay).
// It knows the app's four ad units from the settings (never from code) and answers loads
// after the latency, fill rate and scripted outcomes of ads.json (AdNetworkSettings), with
// a simulated revenue in USD for each impression. Every callback goes through the
// MainThreadQueue: later, on the main thread, never inside the call.
//
// Logs name units by their role ("interstitial", "app-open", ...), never by identifier,
// and the SDK key only by its length.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "sdk/Ads.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/Settings.h"
#include "sdk/desktop/AdNetworkSettings.h"
#include "sdk/desktop/HouseAdOverlay.h"

namespace quill::sdk {

class HouseAdNetwork final : public AdService {
 public:
  HouseAdNetwork(MainThreadQueue& queue, AdUnits units, AdNetworkSettings settings);
  ~HouseAdNetwork() override;

  void setSdkKey(std::string_view key) override;
  void initialize(std::function<void()> onInitialised) override;
  bool isTablet() const override { return settings_.tablet; }
  void createBanner(std::string_view unit, BannerPosition position) override;
  void showBanner(std::string_view unit) override;
  void loadInterstitial(std::string_view unit) override;
  bool isInterstitialReady(std::string_view unit) const override;
  void showInterstitial(std::string_view unit) override;
  void loadRewarded(std::string_view unit) override;
  bool isRewardedReady(std::string_view unit) const override;
  void showRewarded(std::string_view unit) override;

  bool initialised() const { return initialised_; }
  HouseAdOverlay& overlay() { return overlay_; }
  const AdNetworkSettings& settings() const { return settings_; }

  // A banner's height in screen pixels: 50 density-independent pixels (90 on a tablet),
  // with the density in the usual steps (1, 1.5, 2, 3, 4 below 165, 245, 325, 485 dpi).
  static float bannerHeightPixels(float dpi, bool tablet);

 private:
  enum class Role { Banner, Interstitial, AppOpen, Rewarded };
  enum class State { Idle, Loading, Ready, Showing };
  struct Unit {
    std::string id;
    Role role = Role::Interstitial;
    State state = State::Idle;
    AdInfo ad;
    bool bannerVisible = false;
    std::uint64_t generation = 0;  // bumps cancel a banner's pending refresh
  };

  static const char* roleName(Role role);
  // The unit with this identifier, if it is one of the app's and of an allowed role.
  Unit* find(std::string_view id, Role a, Role b);
  const Unit* find(std::string_view id, Role a, Role b) const;
  const AdFormatBehaviour& behaviour(Role role) const;
  LoadOutcome drawLoad(Role role);
  bool drawShow(Role role);
  double uniform();
  AdInfo makeAd(const Unit& unit);

  void loadFullscreen(std::string_view id, Role a, Role b);
  void showFullscreen(std::string_view id, Role a, Role b);
  void loadBanner(Unit& unit);
  void drawBanner(Unit& unit);
  void post(double delay, std::function<void()> fn) { queue_.post(alive_, delay, std::move(fn)); }

  MainThreadQueue& queue_;
  AdNetworkSettings settings_;
  std::map<std::string, Unit, std::less<>> units_;
  std::string sdkKey_;
  bool initialised_ = false;
  bool initialising_ = false;
  std::map<Role, std::size_t> loadsDrawn_, showsDrawn_;
  std::mt19937 random_;
  std::size_t creatives_ = 0;
  HouseAdOverlay overlay_;
  Liveness alive_ = makeLiveness();
};

}  // namespace quill::sdk
