// The evening reminders: the delay rule, what leaving schedules and coming back cancels,
// the last-played stamp, and the switch in settings.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "game/save/SaveManager.h"
#include "game/shell/GamePage.h"
#include "game/shell/Notify.h"
#include "game/text/Localizable.h"
#include "tests/support/GameSession.h"
#include "tests/support/SdkFakes.h"

namespace quill::game {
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

// A player at level 5 on the sdk fakes.
struct ReminderGame {
  test::SdkFakes fakes;
  std::unique_ptr<test::GameSession> game;
  explicit ReminderGame(int notification, const std::function<void(test::SdkFakes&)>& before = {}) {
    log::setStderr(false);
    test::GameSessionOptions o;
    o.fresh = false;
    o.level = 5;
    o.start = {2027, 2, 10, 10, 0, 0};
    o.prepareSave = [notification](save::Database& db) { db.notification = notification; };
    o.services = [this, before](Engine& e) {
      fakes = test::installSdkFakes(e);
      if (before) before(fakes);
    };
    game = std::make_unique<test::GameSession>(o);
    game->waitForPage();
    game->play.wait(1);
  }
  ~ReminderGame() { log::setStderr(true); }
  void pause(bool paused) {
    game->engine.input().applicationPause(paused);
    game->play.wait(1.0 / 60);
  }
  std::string lastPlayed() { return game->page()._savemanager->getAltinTarih(); }
};

TEST(Notify, LeavingSchedulesTwoEveningRemindersAndComingBackCancelsThem) {
  ReminderGame s(1);
  EXPECT_EQ(s.fakes.notifications->cancelAllCalls, 0) << "nothing is cancelled at start with reminders on";

  s.pause(true);
  const LocalDateTime left = s.game->play.clock().nowLocal();
  const auto& pending = s.fakes.notifications->scheduled;
  ASSERT_EQ(pending.size(), 2u);
  const sdk::Reminder& first = pending[0];
  const sdk::Reminder& daily = pending[1];
  EXPECT_EQ(first.delay, std::chrono::minutes(shell::reminderDelayMinutes(left)));
  EXPECT_EQ(left.hour, 10);
  EXPECT_EQ(first.delay, std::chrono::minutes(1440 + 11 * 60 + 29)) << "21:30 tomorrow, seconds dropped";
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
  EXPECT_EQ(daily.message, "50 altınınız burada.");

  // Two days away, then back: the reminders go and the return is stamped.
  s.game->play.advanceClock(2);
  s.pause(false);
  EXPECT_TRUE(s.fakes.notifications->scheduled.empty());
  EXPECT_EQ(s.lastPlayed(), "2027-02-12");
}

TEST(Notify, TheSwitchTurnedOffCancelsWhatIsPendingAndSchedulesNothing) {
  // Left from a run that ended in the background.
  ReminderGame s(1, [](test::SdkFakes& f) {
    sdk::Reminder leftover;
    leftover.delay = 600min;
    f.notifications->schedule(leftover);
  });
  ASSERT_EQ(s.fakes.notifications->scheduled.size(), 1u) << "with reminders on, the start leaves them";

  s.game->play.tap("settingsButton");
  s.game->play.tap("notificationButton");
  EXPECT_EQ(s.game->page()._savemanager->getUserNotification(), 0);
  EXPECT_TRUE(s.fakes.notifications->scheduled.empty()) << "nothing fires after the switch went off";

  s.game->play.advanceClock(1);
  s.game->play.background(30);
  EXPECT_TRUE(s.fakes.notifications->scheduled.empty());
  EXPECT_EQ(s.lastPlayed(), "2027-02-11") << "stamped whatever the switch";
}

TEST(Notify, LeavingBeforeThePageHasStartedKeepsTheReturnVisitReward) {
  log::setStderr(false);
  test::SdkFakes fakes;
  test::GameSessionOptions o;
  o.fresh = false;
  o.level = 5;
  o.start = {2027, 2, 10, 10, 0, 0};
  o.lastPlayedDate = "2027-02-06";
  o.services = [&fakes](Engine& e) { fakes = test::installSdkFakes(e); };
  test::GameSession game(o);
  // The main scene is built; its first run comes in the next frame, after the input.
  while (!GamePage::Exists()) game.play.wait(1.0 / 60);
  ASSERT_FALSE(GamePage::Instance()->started());
  game.engine.input().applicationPause(true);
  game.play.wait(1.0 / 60);
  game.engine.input().applicationPause(false);
  game.play.wait(1.0 / 60);
  EXPECT_TRUE(game.play.isShown("retentionGoldPanel")) << "four days away still counts";
  log::setStderr(true);
}

TEST(Notify, StartingWithTheSwitchOffCancelsLeftoverReminders) {
  ReminderGame s(0);
  EXPECT_EQ(s.fakes.notifications->cancelAllCalls, 1);
  s.pause(true);
  EXPECT_TRUE(s.fakes.notifications->scheduled.empty());
}

}  // namespace
}  // namespace quill::game
