#include "sdk/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace quill::sdk {

std::string_view toString(FetchCompletion completion) {
  switch (completion) {
    case FetchCompletion::Completed: return "completed";
    case FetchCompletion::Cancelled: return "cancelled";
    case FetchCompletion::Failed: return "failed";
  }
  return "unknown";
}

namespace {
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

std::int64_t ConfigValue::asLong() const {
  const std::string_view s = trimmed(text_);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc() && end == s.data() + s.size()) return value;
  const double d = asDouble();
  if (std::isfinite(d) && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
  return 0;
}

double ConfigValue::asDouble() const {
  const std::string_view s = trimmed(text_);
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

bool ConfigValue::asBool() const {
  std::string s(trimmed(text_));
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s == "true" || s == "1" || s == "yes" || s == "on";
}

}  // namespace quill::sdk
