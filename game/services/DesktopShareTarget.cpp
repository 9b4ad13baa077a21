/*
 * Shares text by opening a web address in place of a messenger app. The text is percent-encoded
 * byte by byte and appended to the configured address, so that address must end where the text
 * belongs. The package name is only logged.
 */
#include "game/services/DesktopShareTarget.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace quill::services {

std::string urlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // Plain char may be signed; without the cast a byte above 127 could give a negative table
    // index below.
    const auto b = static_cast<unsigned char>(c);
    const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                            b == '_' || b == '.' || b == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      // Each other byte becomes three characters: a space gives "%20", and a UTF-8 "é" gives
      // "%C3%A9".
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0x0F]);
    }
  }
  return out;
}

DesktopShareTarget::DesktopShareTarget(Engine& engine, bool installed, std::string shareUrl)
    : engine_(engine), installed_(installed), shareUrl_(std::move(shareUrl)) {}

bool DesktopShareTarget::isAppInstalled(std::string_view /*package*/) const { return installed_; }

void DesktopShareTarget::shareText(std::string_view text, std::string_view package, std::string_view /*chooserTitle*/) {
  log::info("sharing to {} through the share address", package);
  engine_.openURL(shareUrl_ + urlEncode(text));
}

}  // namespace quill::services
