// The evening reminders: the delay rule, what leaving schedules and coming back cancels,
// the last-played stamp, and the switch in settings.
#include <gtest/gtest.h>

#include "game/save/SaveManager.h"
#include "game/shell/GamePage.h"
#include "game/shell/Notify.h"
#include "game/text/Localizable.h"
#include "tests/game/support/GameSession.h"

namespace quill::game::testing {
namespace {

using namespace std::chrono_literals;

TEST(ReminderDelay, TheNextTwentyOneThirtyAtLeastADayAway) {
  struct Case {
    LocalDateTime now;
    int minutes;
  };
  const Case cases[] = {
      {{2026, 3, 10, 10, 0, 0}, 1440 + 11 * 60 + 30},  // tomorrow at 21:30
      {{2026, 3, 10, 0, 0, 0}, 1440 + 21 * 60 + 30},
      {{2026, 3, 10, 21, 29, 0}, 1441},
      {{2026, 3, 10, 21, 29, 30}, 1440},  // seconds dropped: due at 21:29:30 tomorrow
      {{2026, 3, 10, 21, 30, 0}, 1440},
      {{2026, 3, 10, 21, 30, 30}, 2880},
      {{2026, 3, 10, 21, 31, 0}, 2879},
      {{2026, 3, 10, 22, 0, 0}, 2850},  // 21:30 the day after tomorrow
      {{2026, 3, 10, 23, 59, 0}, 2880 - 2 * 60 - 29},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shell::reminderDelayMinutes(c.now), c.minutes) << c.now.hour << ":" << c.now.minute << ":" << c.now.second;
}

struct ReminderSession {
  GameSession game;
  Fakes fakes;
  explicit ReminderSession(int notification, LocalDateTime now = {2026, 3, 10, 10, 0, 0}) : game(now) {
    game.writeSave({.level = 5, .notification = notification});
    fakes = game.installFakes();
    game.start();
    game.runUntilMainScene();
    game.run(1);
  }
  std::string lastPlayed() { return game.page()._savemanager->getAltinTarih(); }
};

TEST(Notify, LeavingSchedulesTwoEveningRemindersAndComingBackCancelsThem) {
  ReminderSession s(1);
  EXPECT_EQ(s.fakes.notifications->cancelAllCalls, 0) << "nothing is cancelled at start with reminders on";

  s.game.engine().input().applicationPause(true);
  s.game.tick();
  const auto& pending = s.fakes.notifications->scheduled;
  ASSERT_EQ(pending.size(), 2u);
  const sdk::Reminder& first = pending[0];
  const sdk::Reminder& daily = pending[1];
  EXPECT_EQ(first.delay, std::chrono::minutes(1440 + 11 * 60 + 30)) << "21:30 tomorrow";
  EXPECT_EQ(daily.delay, first.delay + 1440min) << "21:30 the day after, then daily";
  EXPECT_FALSE(first.repeatEvery.has_value());
  EXPECT_EQ(daily.repeatEvery, std::optional<std::chrono::minutes>(1440min));
  EXPECT_NE(first.id, daily.id);
  for (const sdk::Reminder* r : {&first, &daily}) {
    EXPECT_EQ(r->title, "Quillmere");
    EXPECT_EQ(r->ticker, "Quillmere");
    EXPECT_TRUE(r->sound && r->vibration && r->light && r->exact);
    EXPECT_EQ(r->largeIcon, "app_icon");
  }
  EXPECT_EQ(first.message, text::Localizable::getString("notification_content", "tr"));
  EXPECT_EQ(daily.message, text::Localizable::getString("retentionGift", "tr"));

  // Two days away, then back: the reminders go and the return is stamped.
  s.game.clock().advance(std::chrono::hours(48));
  s.game.engine().input().applicationPause(false);
  s.game.tick();
  EXPECT_TRUE(s.fakes.notifications->scheduled.empty());
  EXPECT_EQ(s.lastPlayed(), "2026-03-12");
}

TEST(Notify, TheSwitchTurnedOffCancelsWhatIsPendingAndSchedulesNothing) {
  GameSession game;
  game.writeSave({.level = 5, .notification = 1});
  Fakes fakes = game.installFakes();
  // Left from a run that ended in the background.
  sdk::Reminder leftover;
  leftover.delay = 600min;
  fakes.notifications->schedule(leftover);
  game.start();
  game.runUntilMainScene();
  game.run(1);
  ASSERT_EQ(fakes.notifications->scheduled.size(), 1u) << "with reminders on, the start leaves them";

  game.tap("settingsButton");
  game.tap("notificationButton");
  EXPECT_EQ(game.page()._savemanager->getUserNotification(), 0);
  EXPECT_TRUE(fakes.notifications->scheduled.empty()) << "nothing fires after the switch went off";

  game.clock().advance(24h);
  game.background(30);
  EXPECT_TRUE(fakes.notifications->scheduled.empty());
  EXPECT_EQ(game.page()._savemanager->getAltinTarih(), "2026-03-11") << "stamped whatever the switch";
}

TEST(Notify, StartingWithTheSwitchOffCancelsLeftoverReminders) {
  ReminderSession s(0);
  EXPECT_EQ(s.fakes.notifications->cancelAllCalls, 1);
  s.game.engine().input().applicationPause(true);
  s.game.tick();
  EXPECT_TRUE(s.fakes.notifications->scheduled.empty());
}

}  // namespace
}  // namespace quill::game::testing
