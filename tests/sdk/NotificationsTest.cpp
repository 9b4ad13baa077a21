// Desktop reminders under a fake wall clock: the file, showing at the fire time, repeats,
// cancelling, restarts, and a desktop without a notification service.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <future>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "sdk/desktop/DesktopNotifications.h"
#include "tests/sdk/TempDir.h"

namespace quill::sdk {
namespace {

using namespace std::chrono_literals;

struct Shown {
  std::vector<std::pair<std::string, std::string>> items;
  std::mutex mutex;
};

class RecordingPresenter final : public NotificationPresenter {
 public:
  explicit RecordingPresenter(std::shared_ptr<Shown> shown) : shown_(std::move(shown)) {}
  bool present(const std::string& title, const std::string& message, std::string&) override {
    std::lock_guard lock(shown_->mutex);
    shown_->items.emplace_back(title, message);
    return true;
  }

 private:
  std::shared_ptr<Shown> shown_;
};

// A notification service that takes the call and does not answer until the test lets it.
struct Hang {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false, released = false, finished = false;
  bool waitFor(const bool& flag) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 10s, [&] { return flag; });
  }
  void set(bool& flag) {
    const std::lock_guard lock(mutex);
    flag = true;
    changed.notify_all();
  }
};

class HangingPresenter final : public NotificationPresenter {
 public:
  explicit HangingPresenter(std::shared_ptr<Hang> hang) : hang_(std::move(hang)) {}
  bool present(const std::string&, const std::string&, std::string&) override {
    hang_->set(hang_->entered);
    hang_->waitFor(hang_->released);
    hang_->set(hang_->finished);
    return true;
  }

 private:
  std::shared_ptr<Hang> hang_;
};

class NotificationsTest : public ::testing::Test {
 protected:
  NotificationsTest() : previous(setWallClock(&clock)) {}
  ~NotificationsTest() override { setWallClock(previous); }

  std::unique_ptr<DesktopNotifications> make() {
    return std::make_unique<DesktopNotifications>(queue, dir.path(), std::make_unique<RecordingPresenter>(shown));
  }
  // The two evening reminders as the game schedules them when leaving at 10:00.
  void scheduleEvening(DesktopNotifications& n) {
    Reminder first;
    first.id = n.newId();
    first.delay = 35h + 30min;  // 21:30 tomorrow from 10:00 today
    first.title = "Quillmere";
    first.message = "Yeni bulmacalar çözmeye ne dersin?";
    Reminder second = first;
    second.id = n.newId();
    second.delay = first.delay + 1440min;
    second.message = "50 altınınız burada.";
    second.repeatEvery = 1440min;
    n.schedule(first);
    n.schedule(second);
  }
  void seconds(int n) {
    for (int i = 0; i < n * 60; ++i) engine.tick(1.0f / 60);
  }
  std::vector<std::pair<std::string, std::string>> shownNow(DesktopNotifications& n) {
    n.drain();
    std::lock_guard lock(shown->mutex);
    return shown->items;
  }

  FakeWallClock clock{{2026, 1, 5, 10, 0, 0}};
  WallClock* previous;
  testing::TempDir dir;
  Engine engine;
  MainThreadQueue& queue = engine.service<MainThreadQueue>();
  std::shared_ptr<Shown> shown = std::make_shared<Shown>();
};

TEST_F(NotificationsTest, ScheduledRemindersAreInTheFileAndCancelAllEmptiesIt) {
  auto n = make();
  scheduleEvening(*n);
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(clock.nowUtc().time_since_epoch()).count();
  simdjson::dom::parser parser;
  simdjson::dom::element doc;
  ASSERT_FALSE(parser.load((dir / "reminders.json").string()).get(doc));
  simdjson::dom::array list = doc["reminders"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(std::int64_t(list.at(0)["fireAt"]), now + (35 * 60 + 30) * 60);
  EXPECT_EQ(std::string_view(list.at(0)["fireAtLocal"]), "2026-01-06 21:30:00");
  EXPECT_EQ(std::string_view(list.at(0)["message"]), "Yeni bulmacalar çözmeye ne dersin?");
  EXPECT_EQ(std::int64_t(list.at(0)["repeatMinutes"]), 0);
  EXPECT_EQ(std::string_view(list.at(1)["fireAtLocal"]), "2026-01-07 21:30:00");
  EXPECT_EQ(std::int64_t(list.at(1)["repeatMinutes"]), 1440);
  EXPECT_EQ(std::int64_t(doc["nextId"]), 3);

  n->cancelAll();
  ASSERT_FALSE(parser.load((dir / "reminders.json").string()).get(doc));
  EXPECT_EQ(simdjson::dom::array(doc["reminders"]).size(), 0u);
  EXPECT_TRUE(n->pending().empty());
}

TEST_F(NotificationsTest, AReminderShowsAtItsTimeWhileTheAppRuns) {
  auto n = make();
  scheduleEvening(*n);
  clock.advance(35h + 29min);
  seconds(2);
  EXPECT_TRUE(shownNow(*n).empty());
  clock.advance(1min);
  log::Capture capture;
  seconds(2);
  EXPECT_EQ(shownNow(*n), (std::vector<std::pair<std::string, std::string>>{{"Quillmere", "Yeni bulmacalar çözmeye ne dersin?"}}));
  EXPECT_TRUE(capture.contains("reminder 1: Quillmere - Yeni bulmacalar"));
  ASSERT_EQ(n->pending().size(), 1u);  // the single one is gone

  // The daily one: the evening after, then every evening.
  for (int day = 0; day < 3; ++day) {
    clock.advance(24h);
    seconds(2);
  }
  EXPECT_EQ(shownNow(*n).size(), 4u);
  ASSERT_EQ(n->pending().size(), 1u);
  EXPECT_EQ(n->pending()[0].message, "50 altınınız burada.");
}

TEST_F(NotificationsTest, ARestartKeepsPendingRemindersAndDoesNotShowMissedOnes) {
  {
    auto n = make();
    scheduleEvening(*n);
  }
  {
    auto n = make();
    EXPECT_EQ(n->pending().size(), 2u);
    EXPECT_EQ(n->newId(), 3);  // identifiers go on
  }
  clock.advance(24h * 4);  // the app was closed past both fire times
  auto n = make();
  seconds(2);
  EXPECT_TRUE(shownNow(*n).empty());
  ASSERT_EQ(n->pending().size(), 1u);
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(clock.nowUtc().time_since_epoch()).count();
  EXPECT_GT(n->pending()[0].fireAt, now);
  EXPECT_LE(n->pending()[0].fireAt, now + 24 * 3600);
}

TEST_F(NotificationsTest, WithoutANotificationServiceTheReminderIsALogLine) {
  // A session bus that does not exist: libnotify has nobody to talk to.
  const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string saved = old ? old : "";
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
  {
    DesktopNotifications n(queue, dir.path());
    Reminder r;
    r.id = n.newId();
    r.delay = 1min;
    r.title = "Quillmere";
    r.message = "Time to play";
    n.schedule(r);
    clock.advance(61s);
    log::Capture capture;
    seconds(2);
    n.drain();
    EXPECT_TRUE(capture.contains("reminder 1: Quillmere - Time to play"));
    EXPECT_TRUE(capture.contains("reminder not shown on the desktop"));
    EXPECT_TRUE(n.pending().empty());
  }
  if (old) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
  else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST_F(NotificationsTest, AHungNotificationServiceDoesNotHoldTheExit) {
  auto hang = std::make_shared<Hang>();
  auto n = std::make_unique<DesktopNotifications>(queue, dir.path(), std::make_unique<HangingPresenter>(hang));
  Reminder r;
  r.id = n->newId();
  r.delay = 1min;
  r.title = "Quillmere";
  r.message = "Time to play";
  n->schedule(r);
  clock.advance(61s);
  seconds(2);
  ASSERT_TRUE(hang->waitFor(hang->entered));

  log::Capture capture;
  auto closed = std::async(std::launch::async, [&] { n.reset(); });
  const bool closedWhileHung = closed.wait_for(10s) == std::future_status::ready;
  hang->set(hang->released);  // a joining worker returns only now
  closed.wait();
  EXPECT_TRUE(closedWhileHung) << "closing waited for the notification service";
  EXPECT_TRUE(capture.contains("left to finish on its own"));
  // The show left behind still ends cleanly, holding what it needs.
  EXPECT_TRUE(hang->waitFor(hang->finished));
}

}  // namespace
}  // namespace quill::sdk
