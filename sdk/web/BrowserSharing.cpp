#include "sdk/web/BrowserSharing.h"

#include <emscripten.h>

#include "engine/Log.h"

namespace quill::sdk {

namespace {

// True when the browser's share sheet took the text (its answer comes later: a cancel is
// the player's choice, logged by the page).
EM_JS(int, quill_share, (const char* title, const char* text), {
  if (typeof navigator.share !== "function") return 0;
  const data = { title: UTF8ToString(title), text: UTF8ToString(text) };
  if (typeof navigator.canShare === "function" && !navigator.canShare(data)) return 0;
  navigator.share(data).then(
    () => { if (Module["onShare"]) Module["onShare"]("shared"); },
    (e) => { console.info("share sheet closed: " + e.name); if (Module["onShare"]) Module["onShare"](e.name); });
  return 1;
});

}  // namespace

void BrowserSharing::shareText(std::string_view text, std::string_view package, std::string_view chooserTitle) {
  if (quill_share(std::string(chooserTitle).c_str(), std::string(text).c_str())) {
    log::info("share \"{}\": the browser's share sheet, {} characters of text", chooserTitle, text.size());
    return;
  }
  link_.shareText(text, package, chooserTitle);  // no share sheet: the link
}

}  // namespace quill::sdk
