#pragma once
// The platform's share sheet as the share panel sees it: whether the share target app is
// installed, and handing it a text. On the phone this is the messenger's send intent; on
// the desktop, DesktopShareTarget.
#include <string>
#include <string_view>

namespace quill::services {

class ShareTarget {
 public:
  virtual ~ShareTarget() = default;
  virtual bool isAppInstalled(std::string_view package) const = 0;
  // Opens the share sheet for `text` aimed at `package`, under `chooserTitle`.
  virtual void shareText(std::string_view text, std::string_view package, std::string_view chooserTitle) = 0;
};

// RFC 3986 percent-encoding: unreserved characters stay, every other byte becomes %XX.
std::string urlEncode(std::string_view text);

}  // namespace quill::services
