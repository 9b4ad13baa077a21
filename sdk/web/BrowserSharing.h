#pragma once
// Sharing in a browser: the Web Share API's sheet where the browser has one (phones, some
// desktops), else the desktop's share link (the share address with the text appended),
// opened by the page.
#include <string>
#include <string_view>

#include "sdk/Sharing.h"
#include "sdk/desktop/DesktopSharing.h"

namespace quill::sdk {

class BrowserSharing final : public Sharing {
 public:
  BrowserSharing(Engine& engine, bool installed, std::string shareUrl) : link_(engine, installed, std::move(shareUrl)) {}
  bool isAppInstalled(std::string_view package) const override { return link_.isAppInstalled(package); }
  void shareText(std::string_view text, std::string_view package, std::string_view chooserTitle) override;

 private:
  DesktopSharing link_;
};

}  // namespace quill::sdk
