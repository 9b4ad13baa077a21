#pragma once
// Local notifications as the game uses them: cancel every pending reminder, take a new
// identifier, schedule a reminder with its look and timing.
#include <chrono>
#include <optional>
#include <string>

#include "engine/Math.h"

namespace quill::sdk {

enum class SmallIcon { Star };  // the service's built-in icons that the game uses

struct Reminder {
  int id = 0;
  std::chrono::minutes delay{0};  // from the time of scheduling
  std::string title;
  std::string ticker;
  std::string message;
  bool sound = true;
  bool vibration = true;
  bool light = true;
  std::chrono::milliseconds lightOn{1000};
  std::chrono::milliseconds lightOff{1000};
  Color lightColour{1, 0, 1, 1};
  SmallIcon smallIcon = SmallIcon::Star;
  Color smallIconColour = Color::rgb8(1, 172, 213);
  std::string largeIcon = "app_icon";  // an app resource name
  std::optional<std::chrono::minutes> repeatEvery;  // none: shown once
  bool exact = true;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  virtual void cancelAll() = 0;
  virtual int newId() = 0;
  virtual void schedule(const Reminder& reminder) = 0;
};

}  // namespace quill::sdk
