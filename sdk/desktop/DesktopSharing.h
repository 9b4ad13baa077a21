#pragma once
// Desktop share and installed-app query. "Installed" is a setting (the desktop has no app
// store to ask); a share opens the share address from the settings (default "mailto:?body=",
// the mail program) with the text URL-encoded and appended, through the engine's URL opener.
#include <string>
#include <string_view>

#include "sdk/Sharing.h"

namespace quill {
class Engine;
}

namespace quill::sdk {

// RFC 3986 percent-encoding: unreserved characters stay, every other byte becomes %XX.
std::string urlEncode(std::string_view text);

class DesktopSharing final : public Sharing {
 public:
  DesktopSharing(Engine& engine, bool installed, std::string shareUrl);
  bool isAppInstalled(std::string_view package) const override;
  void shareText(std::string_view text, std::string_view package, std::string_view chooserTitle) override;

 private:
  Engine& engine_;
  bool installed_;
  std::string shareUrl_;
};

}  // namespace quill::sdk
