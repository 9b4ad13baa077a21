// Reminders in the browser: the Notification API, asked for once the player has touched the
// page (browsers allow the question only then). Permission refused or not asked yet: the
// reminder is not shown and the log says why, as on a desktop without a notification service.
#include <emscripten.h>

#include <memory>

#include "sdk/desktop/DesktopNotifications.h"

namespace quill::sdk {

namespace {

// 1 shown, 0 no permission (and why in `problem`), -1 no Notification API.
EM_JS(int, quill_notify, (const char* title, const char* message, char* problem, int problemSize), {
  const why = (text) => { stringToUTF8(text, problem, problemSize); };
  if (typeof Notification !== "function") { why("this browser has no notifications"); return -1; }
  if (Notification.permission !== "granted") {
    why(Notification.permission === "denied" ? "the player turned notifications off for this page"
                                              : "notifications are not allowed yet");
    return 0;
  }
  try {
    new Notification(UTF8ToString(title), { body: UTF8ToString(message), icon: "icon.png", tag: "quillmere" });
    if (Module["onNotification"]) Module["onNotification"](UTF8ToString(title), UTF8ToString(message));
    return 1;
  } catch (e) {
    why("the browser refused it (" + e.message + ")");
    return 0;
  }
});

class BrowserPresenter final : public NotificationPresenter {
 public:
  bool present(const std::string& title, const std::string& message, std::string& problem) override {
    char why[256] = {};
    const bool shown = quill_notify(title.c_str(), message.c_str(), why, sizeof why) == 1;
    if (!shown) problem = why;
    return shown;
  }
};

}  // namespace

// The page's presenter stands where the desktop's libnotify one does.
std::unique_ptr<NotificationPresenter> makeDesktopPresenter() { return std::make_unique<BrowserPresenter>(); }

}  // namespace quill::sdk
