#pragma once
// The ad mediation SDK as the game uses it: initialisation, one banner at the bottom centre,
// interstitial units, a rewarded unit, a tablet query, and the callbacks of each format.
//
// Callbacks are kept per ad unit: two interstitial units never share listeners, so a
// "loaded" of one can never be taken for the other. Subscribe with
// `ads.interstitial(unit).loaded.addListener(...)` and unsubscribe with the returned id.
// Every implementation delivers callbacks later, on the main thread (MainThreadQueue),
// never inside the call that caused them.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace quill::sdk {

// What the SDK tells about an ad it loaded, showed or was paid for.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;  // the ad's format or the placement it was shown in
  double revenue = 0;     // US dollars
};

enum class AdErrorCode {
  NoFill,        // the network had no ad to give
  Network,       // the request did not reach the network or timed out
  InvalidUnit,   // the unit identifier is not known to this app
  NotReady,      // show() without a loaded ad
  Display,       // the ad could not be shown
  NotInitialised,
};
std::string_view toString(AdErrorCode code);

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;
};

struct BannerCallbacks {
  Event<const AdInfo&> loaded;  // also after each refresh
  Event<const AdInfo&> revenuePaid;
};

struct InterstitialCallbacks {
  Event<const AdInfo&> loaded;
  Event<const std::string& /*unit*/, const AdError&> loadFailed;
  Event<const AdInfo&> displayed;
  Event<const AdInfo&, const AdError&> displayFailed;
  Event<const AdInfo&> clicked;
  Event<const AdInfo&> hidden;
  Event<const AdInfo&> revenuePaid;
};

struct RewardedCallbacks {
  Event<const AdInfo&> loaded;
  Event<const std::string& /*unit*/, const AdError&> loadFailed;
  Event<const AdInfo&, const AdError&> displayFailed;
  Event<const AdInfo&> displayed;
  Event<const AdInfo&> hidden;          // after rewardReceived when the video was watched to the end
  Event<const AdInfo&> rewardReceived;  // only for a video watched to the end
  Event<const AdInfo&> clicked;
  Event<const AdInfo&> revenuePaid;
};

enum class BannerPosition { BottomCenter };

class AdService {
 public:
  virtual ~AdService() = default;

  virtual void setSdkKey(std::string_view key) = 0;
  // Starts initialisation; `onInitialised` runs once, later, when the SDK is ready.
  virtual void initialize(std::function<void()> onInitialised) = 0;
  virtual bool isTablet() const = 0;

  virtual void createBanner(std::string_view unit, BannerPosition position) = 0;
  virtual void showBanner(std::string_view unit) = 0;

  virtual void loadInterstitial(std::string_view unit) = 0;
  virtual bool isInterstitialReady(std::string_view unit) const = 0;
  virtual void showInterstitial(std::string_view unit) = 0;

  virtual void loadRewarded(std::string_view unit) = 0;
  virtual bool isRewardedReady(std::string_view unit) const = 0;
  virtual void showRewarded(std::string_view unit) = 0;

  // The callbacks of one unit (made on first use).
  BannerCallbacks& banner(std::string_view unit) { return slot(banners_, unit); }
  InterstitialCallbacks& interstitial(std::string_view unit) { return slot(interstitials_, unit); }
  RewardedCallbacks& rewarded(std::string_view unit) { return slot(rewardeds_, unit); }

 private:
  template <typename T>
  static T& slot(std::map<std::string, T, std::less<>>& map, std::string_view unit) {
    auto it = map.find(unit);
    if (it == map.end()) it = map.emplace(std::string(unit), T{}).first;
    return it->second;
  }
  std::map<std::string, BannerCallbacks, std::less<>> banners_;
  std::map<std::string, InterstitialCallbacks, std::less<>> interstitials_;
  std::map<std::string, RewardedCallbacks, std::less<>> rewardeds_;
};

}  // namespace quill::sdk
