#include "game/shell/Notify.h"

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/save/SaveManager.h"
#include "game/services/SdkServices.h"
#include "game/shell/GamePage.h"
#include "game/text/Localizable.h"
#include "sdk/Notifications.h"

namespace quill::game::shell {

int reminderDelayMinutes(const LocalDateTime& now) {
  constexpr int kTarget = 21 * 3600 + 30 * 60;
  const int s = kTarget - (now.hour * 3600 + now.minute * 60 + now.second);
  const int h = s / 3600;          // whole hours, towards zero
  const int m = (s % 3600) / 60;   // whole minutes, seconds dropped
  if (s > 0) return Notify::kMinutesPerDay + 60 * h + m;
  if (s == 0) return Notify::kMinutesPerDay;
  return 2 * Notify::kMinutesPerDay - 60 * std::abs(h) - std::abs(m);
}

Notify::Notify(GamePage& page) : _savemanager(page._savemanager), page_(page) {}

sdk::LocalNotifications* Notify::service() const {
  services::SdkServices* s = services::sdkServices(page_.engine());
  return s ? s->notifications.get() : nullptr;
}

void Notify::backgroundChange(bool isPause) {
  // Step 1.
  user_notification = _savemanager->getUserNotification();
  user_language = _savemanager->getUserLanguage();
  // Step 2: in both directions, whatever the switch (a return reward due at this start
  // was paid with today's stamp already).
  _savemanager->updateTarih();
  // Step 3.
  if (user_notification != 1) return;
  // Step 4.
  auto t = [this](std::string_view key) { return std::string(text::Localizable::getString(key, user_language)); };
  title = t("app_name");
  content = t("notification_content");
  retentioncontent = text::withCoins("retentionGift", user_language, page_.numbers().returnCoins);
  sdk::LocalNotifications* reminders = service();
  if (!reminders) return;
  // Steps 5 and 6.
  const int delay = reminderDelayMinutes(page_.engine().clock().nowLocal());
  reminders->cancelAll();
  // Step 7.
  if (!isPause) return;
  // Steps 8 and 9.
  sdk::Reminder first;
  first.id = reminders->newId();
  first.delay = std::chrono::minutes(delay);
  first.title = first.ticker = title;
  first.message = content;
  reminders->schedule(first);

  sdk::Reminder daily = first;
  daily.id = reminders->newId();
  daily.delay = std::chrono::minutes(delay + kMinutesPerDay);
  daily.message = retentioncontent;
  daily.repeatEvery = std::chrono::minutes(kMinutesPerDay);
  reminders->schedule(daily);
}

void Notify::cancelPending() {
  if (sdk::LocalNotifications* reminders = service()) {
    reminders->cancelAll();
    log::info("reminders are off; pending reminders cancelled");
  }
}

}  // namespace quill::game::shell
