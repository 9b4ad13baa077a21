#include "sdk/desktop/DesktopSharing.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace quill::sdk {

std::string urlEncode(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) out += ch;
    else fmt::format_to(std::back_inserter(out), "%{:02X}", c);
  }
  return out;
}

DesktopSharing::DesktopSharing(Engine& engine, bool installed, std::string shareUrl)
    : engine_(engine), installed_(installed), shareUrl_(std::move(shareUrl)) {}

bool DesktopSharing::isAppInstalled(std::string_view package) const {
  log::debug("is {} installed: {} (a setting on the desktop)", package, installed_ ? "yes" : "no");
  return installed_;
}

void DesktopSharing::shareText(std::string_view text, std::string_view package, std::string_view chooserTitle) {
  if (shareUrl_.empty()) {
    log::warning("share to {} not possible: no share address is set", package);
    return;
  }
  log::info("share \"{}\" to {}: {} characters of text", chooserTitle, package, text.size());
  engine_.openURL(shareUrl_ + urlEncode(text));
}

}  // namespace quill::sdk
