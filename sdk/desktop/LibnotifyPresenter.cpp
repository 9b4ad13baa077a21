// The desktop's notification presenter: libnotify (the desktop's notification service).
#include <libnotify/notify.h>

#include <memory>

#include "sdk/desktop/DesktopNotifications.h"

namespace quill::sdk {

namespace {

class LibnotifyPresenter final : public NotificationPresenter {
 public:
  ~LibnotifyPresenter() override {
    if (initialised_) notify_uninit();
  }
  bool present(const std::string& title, const std::string& message, std::string& problem) override {
    if (!initialised_ && !notify_init("Quillmere")) {
      problem = "libnotify could not start";
      return false;
    }
    initialised_ = true;
    NotifyNotification* n = notify_notification_new(title.c_str(), message.c_str(), "starred");
    notify_notification_set_urgency(n, NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    if (!shown) problem = error && error->message ? error->message : "the notification service refused it";
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(n));
    return shown;
  }

 private:
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<NotificationPresenter> makeDesktopPresenter() { return std::make_unique<LibnotifyPresenter>(); }

}  // namespace quill::sdk
