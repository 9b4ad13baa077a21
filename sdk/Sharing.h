#pragma once
// The platform queries and the share sheet the game uses: whether an app is installed,
// and sharing a text to one target app.
#include <string_view>

namespace quill::sdk {

class Sharing {
 public:
  virtual ~Sharing() = default;
  virtual bool isAppInstalled(std::string_view package) const = 0;
  // Opens the share sheet for `text` aimed at `package`, under `chooserTitle`.
  virtual void shareText(std::string_view text, std::string_view package, std::string_view chooserTitle) = 0;
};

}  // namespace quill::sdk
