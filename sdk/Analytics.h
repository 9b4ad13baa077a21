#pragma once
// The analytics SDK as the game uses it: a dependency check that reports a status, and
// events with an ordered list of typed parameters (or one named integer).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quill::sdk {

using ParameterValue = std::variant<std::string, std::int64_t, double>;

struct Parameter {
  std::string name;
  ParameterValue value;
  Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
  Parameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
  Parameter(std::string n, int v) : name(std::move(n)), value(std::int64_t{v}) {}
  Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
  bool operator==(const Parameter&) const = default;
};

// The SDK's predefined names.
namespace analytics_names {
inline constexpr std::string_view kEventLevelUp = "level_up";
inline constexpr std::string_view kParameterLevel = "level";
inline constexpr std::string_view kParameterScore = "score";
}  // namespace analytics_names

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view toString(DependencyStatus status);

class Analytics {
 public:
  virtual ~Analytics() = default;
  // Checks (and where it can, fixes) what the SDKs need; `done` runs later with the outcome.
  virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // The name of the default app instance the SDKs hang on (after an Available check).
  virtual std::string defaultAppName() const = 0;
  virtual void logEvent(std::string_view name, const std::vector<Parameter>& parameters) = 0;
  virtual void logEvent(std::string_view name, std::string_view parameter, std::int64_t value) = 0;
};

}  // namespace quill::sdk
