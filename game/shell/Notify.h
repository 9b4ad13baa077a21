#pragma once
// Notify: the two evening reminders. On every background change it stamps the last-played
// date; with reminders on, leaving the app schedules one for the next 21:30 at least a day
// away and a daily one from the evening after, and coming back cancels them. Turning the
// switch off (and starting with it off) cancels what is still pending.
#include <string>

#include "engine/Clock.h"

namespace quill::save {
class SaveManager;
}
namespace quill::sdk {
class LocalNotifications;
}

namespace quill::game {
class GamePage;
}

namespace quill::game::shell {

// Minutes from `now` to the first reminder: today's 21:30:00 minus now, in whole hours
// and minutes (seconds dropped), gives tomorrow's 21:30 before it and the day after's
// from it on (exactly 21:30: 1440).
int reminderDelayMinutes(const LocalDateTime& now);

class Notify {
 public:
  explicit Notify(GamePage& page);

  std::string title;
  std::string content;
  std::string retentioncontent;
  int user_notification = 0;
  std::string user_language;
  save::SaveManager* _savemanager = nullptr;

  // The app went to the background (true) or came back (false).
  void backgroundChange(bool isPause);
  // Reminders are off: whatever is still pending goes.
  void cancelPending();

  static constexpr int kMinutesPerDay = 1440;

 private:
  sdk::LocalNotifications* service() const;
  GamePage& page_;
};

}  // namespace quill::game::shell
