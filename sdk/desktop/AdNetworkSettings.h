#pragma once
// How the desktop house-ad network behaves, from `ads.json` (in the data directory, or the
// file given with --ads). Every entry is optional:
//
// {
//   "network": "Quillmere House Ads",   // the network name in ad information
//   "initDelay": 0.5,                   // seconds until the SDK reports it is initialised
//   "tablet": false,                    // what the tablet query answers
//   "seed": 1,                          // the fill and revenue draws repeat for one seed
//   "autoClose": -1,                    // > = 0: full-screen ads close by themselves that
//                                       // many seconds after they may (scripted runs)
//   "banner":       {"latency": 1, "fill": 1, "revenue": 0.0005, "refresh": 30},
//   "interstitial": {"latency": 2, "fill": 1, "revenue": 0.012, "closeDelay": 0,
//                    "displayFailure": 0, "loads": ["nofill", "error", "fill"], "shows": ["fail", "ok"]},
//   "appOpen":      { same keys as interstitial; defaults: the interstitial's },
//   "rewarded":     {"latency": 3, "fill": 1, "revenue": 0.03, "duration": 15, ... as interstitial}
// }
//
// "fill" and "displayFailure" are probabilities; "loads" and "shows" script the outcomes of
// the first loads and shows of that format ("fill", "nofill" or "error"; "ok" or "fail"),
// after which the probabilities apply. A malformed file logs its name and the problem and
// leaves the defaults (a full house network), so start-up never waits on it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quill::sdk {

enum class LoadOutcome { Fill, NoFill, Error };

struct AdFormatBehaviour {
  double latency = 1;         // seconds from a load to its answer
  double fill = 1;            // chance that a load fills
  double revenue = 0.01;      // mean USD per impression
  double displayFailure = 0;  // chance that a show fails
  double closeDelay = 0;      // full-screen: seconds before the close button appears
  double duration = 15;       // rewarded: seconds of video before the reward
  double refresh = 30;        // banner: seconds between refreshes (0: none)
  std::vector<LoadOutcome> loads;
  std::vector<bool> shows;    // true: the show works
};

struct AdNetworkSettings {
  std::string network = "Quillmere House Ads";
  double initDelay = 0.5;
  bool tablet = false;
  std::uint32_t seed = 1;
  double autoClose = -1;
  AdFormatBehaviour banner = withRevenue(1, 0.0005);
  AdFormatBehaviour interstitial = withRevenue(2, 0.012);
  AdFormatBehaviour appOpen = withRevenue(2, 0.009);
  AdFormatBehaviour rewarded = withRevenue(3, 0.03);

 private:
  static AdFormatBehaviour withRevenue(double latency, double revenue) {
    AdFormatBehaviour f;
    f.latency = latency;
    f.revenue = revenue;
    return f;
  }
};

AdNetworkSettings loadAdNetworkSettings(const std::filesystem::path& file);

}  // namespace quill::sdk
