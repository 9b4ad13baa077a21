#include "sdk/desktop/DesktopNotifications.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <mutex>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/SafeFile.h"
#include "sdk/Json.h"

namespace quill::sdk {

namespace {

std::int64_t nowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(wallClock().nowUtc().time_since_epoch()).count();
}

// The local time `seconds` from now, as text, from the clock's local time (display only).
std::string localText(std::int64_t secondsFromNow) {
  const LocalDateTime l = wallClock().nowLocal();
  using namespace std::chrono;
  const sys_seconds t = sys_days(year_month_day(year(l.year), month(static_cast<unsigned>(l.month)), day(static_cast<unsigned>(l.day)))) +
                        hours(l.hour) + minutes(l.minute) + seconds(l.second) + seconds(secondsFromNow);
  return fmt::format("{:%Y-%m-%d %H:%M:%S}", t);
}

}  // namespace

DesktopNotifications::DesktopNotifications(MainThreadQueue& queue, std::filesystem::path dataDir,
                                           std::unique_ptr<NotificationPresenter> presenter)
    : queue_(queue), file_(std::move(dataDir) / kFile), presenter_(std::move(presenter)) {
  load();
  // What came due while the app was closed is not shown late.
  const std::int64_t now = nowSeconds();
  std::size_t dropped = 0;
  std::erase_if(reminders_, [&](Stored& r) {
    if (r.fireAt > now) return false;
    if (r.repeatMinutes <= 0) return ++dropped, true;
    const std::int64_t step = r.repeatMinutes * 60;
    r.fireAt += ((now - r.fireAt) / step + 1) * step;
    return false;
  });
  if (dropped) log::info("{} reminder(s) came due while the app was closed", dropped);
  save();
  keepChecking();
}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::cancelAll() {
  if (!reminders_.empty()) log::info("reminders: {} cancelled", reminders_.size());
  reminders_.clear();
  save();
}

int DesktopNotifications::newId() {
  const int id = nextId_++;
  save();
  return id;
}

void DesktopNotifications::schedule(const Reminder& r) {
  const std::int64_t delay = std::max<std::int64_t>(0, r.delay.count()) * 60;
  Stored s{r.id, nowSeconds() + delay, r.title, r.message, r.repeatEvery ? std::max<std::int64_t>(1, r.repeatEvery->count()) : 0};
  std::erase_if(reminders_, [&](const Stored& o) { return o.id == s.id; });  // one reminder per identifier
  reminders_.push_back(s);
  log::info("reminder {} scheduled for {} local time{}", s.id, localText(delay),
            s.repeatMinutes ? fmt::format(", then every {} min", s.repeatMinutes) : "");
  save();
  keepChecking();
}

void DesktopNotifications::keepChecking() {
  if (checking_ || reminders_.empty()) return;
  checking_ = true;
  queue_.post(alive_, 1.0, [this] {
    checking_ = false;
    check();
    keepChecking();
  });
}

void DesktopNotifications::check() {
  const std::int64_t now = nowSeconds();
  bool changed = false;
  for (auto it = reminders_.begin(); it != reminders_.end();) {
    if (it->fireAt > now) {
      ++it;
      continue;
    }
    log::info("reminder {}: {} - {}", it->id, it->title, it->message);
    worker_.run([presenter = presenter_, title = it->title, message = it->message] {
      std::string problem;
      if (!presenter->present(title, message, problem))
        log::warning("reminder not shown on the desktop ({}); it is in the log only", problem);
    });
    changed = true;
    if (it->repeatMinutes > 0) {
      const std::int64_t step = it->repeatMinutes * 60;
      it->fireAt += ((now - it->fireAt) / step + 1) * step;
      ++it;
    } else {
      it = reminders_.erase(it);
    }
  }
  if (changed) save();
}

void DesktopNotifications::load() {
  json::Document doc;
  bool missing = false;
  json::load(file_, doc, &missing);
  if (missing) return;
  simdjson::dom::object root;
  simdjson::dom::array list;
  if (!doc.ok() || doc.root.get(root) || root["reminders"].get(list)) {
    log::warning("{}: unreadable ({}); starting without reminders", file_.string(), doc.ok() ? "wrong shape" : doc.error);
    return;
  }
  std::int64_t next = 1;
  if (!root["nextId"].get(next) && next > 0 && next < (1 << 30)) nextId_ = static_cast<int>(next);
  for (const auto e : list) {
    simdjson::dom::object o;
    if (e.get(o)) continue;
    Stored s;
    std::int64_t id = 0;
    std::string_view title, message;
    if (o["id"].get(id) || o["fireAt"].get(s.fireAt) || o["title"].get(title) || o["message"].get(message)) continue;
    s.id = static_cast<int>(id);
    s.title = title;
    s.message = message;
    if (o["repeatMinutes"].get(s.repeatMinutes) || s.repeatMinutes < 0) s.repeatMinutes = 0;
    reminders_.push_back(std::move(s));
  }
}

void DesktopNotifications::save() const {
  const std::int64_t now = nowSeconds();
  std::string text = fmt::format("{{\n  \"nextId\": {},\n  \"reminders\": [", nextId_);
  for (std::size_t i = 0; i < reminders_.size(); ++i) {
    const Stored& r = reminders_[i];
    text += fmt::format("{}\n    {{\"id\": {}, \"fireAt\": {}, \"fireAtLocal\": {}, \"title\": {}, \"message\": {}, \"repeatMinutes\": {}}}",
                        i ? "," : "", r.id, r.fireAt, json::quote(localText(r.fireAt - now)), json::quote(r.title),
                        json::quote(r.message), r.repeatMinutes);
  }
  text += reminders_.empty() ? "]\n}\n" : "\n  ]\n}\n";
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (const std::error_code e = safefile::replaceFile(file_.string(), text))
    log::error("cannot replace {}: {}", file_.string(), e.message());
}

}  // namespace quill::sdk
