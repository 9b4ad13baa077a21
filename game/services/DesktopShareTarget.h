#pragma once
// The desktop has no messenger to ask: whether it is "installed" is a setting (off by
// default), and a share opens the share address with the text appended, URL-encoded,
// through the engine's URL opener.
#include <string>

#include "game/services/ShareTarget.h"

namespace quill {
class Engine;
}

namespace quill::services {

class DesktopShareTarget final : public ShareTarget {
 public:
  // `shareUrl` is the address the encoded text is appended to (a build setting).
  DesktopShareTarget(Engine& engine, bool installed, std::string shareUrl);

  bool isAppInstalled(std::string_view package) const override;
  void shareText(std::string_view text, std::string_view package, std::string_view chooserTitle) override;

 private:
  Engine& engine_;
  bool installed_;
  std::string shareUrl_;
};

}  // namespace quill::services
