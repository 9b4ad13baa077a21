#pragma once
// Desktop local notifications. Scheduled reminders are kept in `reminders.json` in the data
// directory (identifier, fire time in UTC seconds and as local text, title, message,
// repeat), so they can be looked at and survive a restart; cancelAll() empties it. While
// the app runs (also in the background), a reminder whose time has come is shown through
// the desktop's notification service (libnotify, on a worker thread) and written to the
// log; without a notification service only the log line appears. A repeating reminder
// moves on to its next time, a single one is removed. Reminders whose time passed while
// the app was not running are not shown late: single ones are dropped, repeating ones
// move on to their next time.
//
// Times follow the engine's wall clock (injectable); the check runs once per second of
// play time through the MainThreadQueue while reminders are pending.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/MainThreadQueue.h"
#include "sdk/Notifications.h"
#include "sdk/desktop/Worker.h"

namespace quill::sdk {

// Puts one notification on the desktop; false when no notification service took it.
class NotificationPresenter {
 public:
  virtual ~NotificationPresenter() = default;
  virtual bool present(const std::string& title, const std::string& message, std::string& problem) = 0;
};
// The libnotify presenter.
std::unique_ptr<NotificationPresenter> makeDesktopPresenter();

class DesktopNotifications final : public LocalNotifications {
 public:
  static constexpr const char* kFile = "reminders.json";

  struct Stored {
    int id = 0;
    std::int64_t fireAt = 0;  // UTC seconds since 1970
    std::string title;
    std::string message;
    std::int64_t repeatMinutes = 0;  // 0: once
    bool operator==(const Stored&) const = default;
  };

  DesktopNotifications(MainThreadQueue& queue, std::filesystem::path dataDir,
                       std::unique_ptr<NotificationPresenter> presenter = makeDesktopPresenter());
  ~DesktopNotifications() override;

  void cancelAll() override;
  int newId() override;
  void schedule(const Reminder& reminder) override;

  const std::vector<Stored>& pending() const { return reminders_; }
  // Shows what is due now (the queue calls this once a second).
  void check();
  // Waits for shows in progress (tests).
  void drain() { worker_.drain(); }

 private:
  void load();
  void save() const;
  void keepChecking();

  MainThreadQueue& queue_;
  std::filesystem::path file_;
  std::vector<Stored> reminders_;
  int nextId_ = 1;
  bool checking_ = false;
  std::shared_ptr<NotificationPresenter> presenter_;
  Liveness alive_ = makeLiveness();
  // A notification service that hangs (libnotify waits up to 25 s for it) must not hold the
  // game's exit; each show holds its own presenter and texts.
  Worker worker_{std::chrono::milliseconds(300)};
};

}  // namespace quill::sdk
