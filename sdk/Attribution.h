#pragma once
// The attribution SDK as the game uses it: named events with optional string values, and
// ad revenue reports.
#include <map>
#include <string>
#include <string_view>

namespace quill::sdk {

using StringMap = std::map<std::string, std::string>;

struct AdRevenue {
  std::string monetizationNetwork;  // the ad network that was paid
  std::string mediationNetwork;     // the mediation platform that served it
  double revenue = 0;
  std::string currency = "USD";
  StringMap extra;
};

class Attribution {
 public:
  virtual ~Attribution() = default;
  virtual void sendEvent(std::string_view name, const StringMap& values = {}) = 0;
  virtual void logAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace quill::sdk
