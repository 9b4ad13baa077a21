#include "tests/game/scripts/playthrough/Ledger.h"

#include "game/shell/GameNumbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <sstream>

namespace quill::playthrough {

namespace {

// ---------------------------------------------------------------- the rules, as published

// The game's own numbers: prices, rewards and the levels of the panels.
const game::GameNumbers kNumbers;
constexpr int kFirstHintLevel = 3;     // search and arrow buttons
constexpr int kFirstSavedLevel = 4;    // levels 1 to 3 are never saved
constexpr int kReturnAfterDays = 2;

bool coinBarFull(int completed) { return completed % kNumbers.levelCoinPeriod == 0; }
// The city bar: 5 pictures' worth in the first band, then every 10 levels from 15 (to 2615).
bool cityBarFull(int completed) { return completed == 5 || (completed >= 15 && completed <= 2615 && (completed - 5) % 10 == 0); }
bool isGiftLevel(int completed) {
  const auto& listed = kNumbers.gift_array;
  if (std::find(listed.begin(), listed.end(), completed) != listed.end()) return true;
  const bool otherPanel = completed == kNumbers.welcomelevel || completed == kNumbers.rateuslevel ||
                          completed == kNumbers.whatsappsharelevel;
  return !otherPanel && kNumbers.giftAfter(completed);
}
// Daily milestones by the number of days solved in the month.
int milestone(int solved, int daysInMonth) { return kNumbers.dailyAward(solved, daysInMonth); }

// ---------------------------------------------------------------- dates

struct Date {
  int year = 0, month = 0, day = 0;
};

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : kDays[m - 1];
}
// Days since 1970-01-01 (the civil-from-days algorithm run backwards).
long dayNumber(Date d) {
  const int y = d.month <= 2 ? d.year - 1 : d.year;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
std::optional<Date> parseDate(std::string_view text) {
  Date d;
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  auto part = [&](std::size_t at, std::size_t n, int& out) {
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + n, out);
    return ec == std::errc() && end == text.data() + at + n;
  };
  if (!part(0, 4, d.year) || !part(5, 2, d.month) || !part(8, 2, d.day)) return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysInMonth(d.year, d.month)) return std::nullopt;
  return d;
}
std::string dateText(Date d) { return fmt::format("{:04}-{:02}-{:02}", d.year, d.month, d.day); }

// ---------------------------------------------------------------- keeping the books

class Books {
 public:
  Ledger ledger;

  void line(const std::string& script, int number, const std::vector<std::string>& words) {
    where_ = fmt::format("{}:{}: ", script, number);
    const std::string& event = words.front();
    const std::vector<std::string> args(words.begin() + 1, words.end());
    if (event != "run" && !started_) fail(event, "the first event must be a run");
    if (event != "player") playerAllowed_ = false;
    if (returnOwed_ && event != "return" && event != "quit")
      fail(event, "the return reward is on screen and must be collected first");
    if (giftOwed_ && event != "gift" && event != "video" && event != "claim")
      fail(event, fmt::format("the surprise gift level {} drew must be named first", lastCompleted_));

    if (event == "run") run(script, args);
    else if (event == "player") player(args);
    else if (event == "quit") quit(args);
    else if (event == "date") moveDate(args);
    else if (event == "return") collectReturn(args);
    else if (event == "background") background(args);
    else if (event == "found") found(args);
    else if (event == "extra") extra(args);
    else if (event == "search" || event == "arrow") hint(event, args);
    else if (event == "complete") complete(args);
    else if (event == "claim") claim(args);
    else if (event == "video") video(args);
    else if (event == "gift") gift(args);
    else if (event == "welcome") oneTime(event, kNumbers.welcomelevel, 0, args);
    else if (event == "share") oneTime(event, kNumbers.whatsappsharelevel, kNumbers.shareCoins, args);
    else if (event == "rate") oneTime(event, kNumbers.rateuslevel, 0, args);
    else if (event == "unlock-panel") oneTime(event, kNumbers.dailyUnlockLevel, 0, args);
    else if (event == "calendar") calendar(args);
    else if (event == "daily") startDaily(args);
    else fail(event, "not an event of the ledger");
  }

  void checkpoint(const std::string& script, int number, const std::string& name) {
    where_ = fmt::format("{}:{}: ", script, number);
    if (!started_) fail("checkpoint", "no run has started");
    if (claimOwed_) fail("checkpoint " + name, fmt::format("level {}'s reward waits to be claimed", lastCompleted_));
    if (returnOwed_) fail("checkpoint " + name, "the return reward waits to be collected");
    if (giftOwed_) fail("checkpoint " + name, fmt::format("the surprise gift level {} drew is not named", lastCompleted_));
    PlayerState state = s_;
    // Only progress that holds something is a saved row.
    std::erase_if(state.levels, [](const SavedProgress& p) { return p.found.empty() && p.extra.empty() && p.hints == 0; });
    std::erase_if(state.dailies, [](const SavedProgress& p) { return p.found.empty() && p.extra.empty() && p.hints == 0; });
    ledger.checkpoints.push_back({name, script, number, state, trail_.str()});
    trail_.str("");
  }

 private:
  [[noreturn]] void fail(const std::string& event, const std::string& why) const {
    throw LedgerError(where_ + event + ": " + why);
  }
  void need(const std::vector<std::string>& args, const std::string& event) const {
    if (args.empty()) fail(event, "names nothing");
  }
  void none(const std::vector<std::string>& args, const std::string& event) const {
    if (!args.empty()) fail(event, "takes nothing after it");
  }
  int number(const std::string& text, const std::string& event) const {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) fail(event, "needs a whole number, not \"" + text + "\"");
    return v;
  }
  void note(const std::string& what) { trail_ << (trail_.tellp() > 0 ? "; " : "") << what; }
  void pay(int amount, const std::string& why) {
    s_.coins += amount;
    note(fmt::format("{}{} {}", amount >= 0 ? "+" : "", amount, why));
  }

  // The progress of the puzzle in play, made when it first holds something.
  SavedProgress& inPlay() {
    auto& table = daily_ ? s_.dailies : s_.levels;
    const int key = daily_ ? *daily_ : s_.level;
    if (!daily_ && s_.level < kFirstSavedLevel) {
      scratch_ = {};  // kept on screen only: levels 1 to 3 are never saved
      return scratch_;
    }
    for (auto& p : table)
      if (p.key == key) return p;
    table.push_back({key, {}, {}, 0});
    return table.back();
  }
  void dropInPlay() {
    auto& table = daily_ ? s_.dailies : s_.levels;
    const int key = daily_ ? *daily_ : s_.level;
    std::erase_if(table, [key](const SavedProgress& p) { return p.key == key; });
  }
  int bucketInPlay() {
    auto& table = daily_ ? s_.dailies : s_.levels;
    const int key = daily_ ? *daily_ : s_.level;
    for (const auto& p : table)
      if (p.key == key) return static_cast<int>(p.extra.size());
    return daily_ || s_.level >= kFirstSavedLevel ? 0 : static_cast<int>(scratch_.extra.size());
  }

  void run(const std::string& script, const std::vector<std::string>& args) {
    const bool fresh = !args.empty() && args[0] == "fresh";
    if (args.size() != (fresh ? 2u : 1u)) fail("run", "usage: run [fresh] yyyy-MM-ddTHH:MM:SS");
    const std::string& now = args.back();
    const auto date = parseDate(now);
    if (!date || now.size() != 19 || now[10] != 'T') fail("run", "needs yyyy-MM-ddTHH:MM:SS, not \"" + now + "\"");
    if (fresh ? (started_ || quitSince_) : !(started_ || quitSince_))
      fail("run", fresh ? "a first start after the game has started" : "the first run must be fresh");
    if (daily_) fail("run", "a daily puzzle is still in play");
    ledger.runs.push_back({script, now, fresh});
    today_ = *date;
    started_ = true;
    playerAllowed_ = fresh;
    claimOwed_ = false;
    panelsFor_ = 0;  // the panels of a completion do not outlive the process
    if (fresh) {
      s_ = PlayerState{};
      s_.coins = kNumbers.startCoins;
      s_.freeSearch = kNumbers.startFreeSearches;
      s_.freeArrow = kNumbers.startFreeArrows;
      s_.lastPlayed = dateText(today_);
      claimDouble_ = false;
      note(fmt::format("a first start: {} coins, level 1, {} free searches and {} arrows", kNumbers.startCoins,
                       kNumbers.startFreeSearches, kNumbers.startFreeArrows));
      return;
    }
    claimDouble_ = false;  // a doubling not used up is forgotten with the process
    dropAnEarlierMonth();  // the game looks at the calendar's days at every start too
    const auto last = parseDate(s_.lastPlayed);
    const long away = dayNumber(today_) - dayNumber(*last);
    note(fmt::format("started on {} ({} day{} after {})", dateText(today_), away, away == 1 ? "" : "s", s_.lastPlayed));
    // Two days away or more: the return reward is paid with today's stamp as its panel opens.
    returnOwed_ = away >= kReturnAfterDays;
    if (returnOwed_) {
      s_.lastPlayed = dateText(today_);
      pay(kNumbers.returnCoins, "for coming back");
    }
  }

  // The save a run starts from, as a test writes it: a first start's with these values.
  void player(const std::vector<std::string>& args) {
    if (!playerAllowed_) fail("player", "only right after a fresh run");
    for (std::size_t i = 0; i < args.size(); ++i) {
      const std::string& key = args[i];
      if (key == "bucket-on") {
        s_.bucketActive = true;
        continue;
      }
      if (i + 1 >= args.size()) fail("player", key + " needs a value");
      const std::string& value = args[++i];
      if (key == "level") s_.level = number(value, "player");
      else if (key == "coins") s_.coins = number(value, "player");
      else if (key == "search") s_.freeSearch = number(value, "player");
      else if (key == "arrow") s_.freeArrow = number(value, "player");
      else if (key == "solved") {
        const auto slash = value.find('/');
        if (slash == std::string::npos) fail("player", "solved needs DAY/MONTH");
        s_.days.push_back({number(value.substr(0, slash), "player"), number(value.substr(slash + 1), "player")});
      } else {
        fail("player", "knows no " + key);
      }
    }
    note(fmt::format("the save: level {}, {} coins", s_.level, s_.coins));
  }

  // The process ends: what is on screen goes, what was kept stays.
  void quit(const std::vector<std::string>& args) {
    none(args, "quit");
    if (daily_) dailyLeft();
    claimOwed_ = returnOwed_ = claimDouble_ = false;
    panelsFor_ = 0;
    usedPanels_.clear();
    started_ = false;  // the next event must be a run
    quitSince_ = true;
    note("the process ended");
  }

  void moveDate(const std::vector<std::string>& args) {
    if (args.size() != 1) fail("date", "usage: date yyyy-MM-dd");
    const auto date = parseDate(args[0]);
    if (!date || dayNumber(*date) < dayNumber(today_)) fail("date", "needs a date on or after today");
    today_ = *date;
    note("the clock moved to " + dateText(today_));
  }

  void collectReturn(const std::vector<std::string>& args) {
    none(args, "return");
    if (!returnOwed_) fail("return", "the return reward is only due at a start two or more days after the last visit");
    returnOwed_ = false;
    note("the return reward's panel collected");
  }

  void background(const std::vector<std::string>& args) {
    none(args, "background");
    s_.lastPlayed = dateText(today_);
    note("last visit " + s_.lastPlayed);
  }

  void found(const std::vector<std::string>& args) {
    need(args, "found");
    SavedProgress& p = inPlay();
    p.found.insert(p.found.end(), args.begin(), args.end());
  }

  void extra(const std::vector<std::string>& args) {
    need(args, "extra");
    if (s_.level < kNumbers.bucketLevel) fail("extra", fmt::format("extra words count from level {}", kNumbers.bucketLevel));
    SavedProgress& p = inPlay();
    for (const auto& word : args) {
      if (std::find(p.extra.begin(), p.extra.end(), word) != p.extra.end()) fail("extra", word + " is in the bucket already");
      p.extra.push_back(word);
    }
    if (!s_.bucketActive) note("the bucket switched on");
    s_.bucketActive = true;
  }

  void hint(const std::string& kind, const std::vector<std::string>& args) {
    none(args, kind);
    if (!daily_ && s_.level < kFirstHintLevel) fail(kind, fmt::format("hints show from level {}", kFirstHintLevel));
    int& free = kind == "search" ? s_.freeSearch : s_.freeArrow;
    const int price = kind == "search" ? kNumbers.searchPrice : kNumbers.arrowPrice;
    if (free > 0) {
      --free;
      note("a free " + kind);
    } else {
      if (s_.coins < price) fail(kind, fmt::format("{} coins cannot pay {}", s_.coins, price));
      pay(-price, "for a " + kind);
    }
    ++inPlay().hints;
  }

  void complete(const std::vector<std::string>& args) {
    none(args, "complete");
    if (claimOwed_) fail("complete", fmt::format("level {}'s reward waits to be claimed", lastCompleted_));
    const int bucket = bucketInPlay();
    if (bucket > 0) pay(bucket, fmt::format("from the bucket ({} word{})", bucket, bucket == 1 ? "" : "s"));
    dropInPlay();
    if (daily_) {
      completeDaily();
      return;
    }
    const int c = s_.level;
    ++s_.level;
    note(fmt::format("level {} complete", c));
    lastCompleted_ = c;
    panelsFor_ = c;
    usedPanels_.clear();
    coinClaim_ = coinBarFull(c);
    claimOwed_ = coinBarFull(c) || cityBarFull(c);
    claimDouble_ = false;
    // What the level earned is kept with its end.
    if (coinClaim_) pay(kNumbers.levelCoins, fmt::format("for level {}", c));
    if (c == kNumbers.welcomelevel) pay(kNumbers.welcomeCoins, "the welcome gift");
    giftOwed_ = isGiftLevel(c);
  }

  void completeDaily() {
    const int day = *daily_;
    daily_.reset();
    if (day == today_.day) {
      s_.days.push_back({day, today_.month});
    } else {
      auto row = std::find_if(s_.days.begin(), s_.days.end(), [day](const DayRow& r) { return r.day == day && r.month == 0; });
      if (row == s_.days.end()) fail("complete", fmt::format("day {} was never paid for", day));
      row->month = today_.month;
    }
    std::set<int> solved;
    for (const auto& r : s_.days)
      if (r.month == today_.month) solved.insert(r.day);
    const int n = static_cast<int>(solved.size());
    note(fmt::format("day {} solved, {} this month", day, n));
    if (const int award = milestone(n, daysInMonth(today_.year, today_.month)); award > 0)
      pay(award, fmt::format("for the month's solved day number {}", n));
  }

  void claim(const std::vector<std::string>& args) {
    none(args, "claim");
    if (!claimOwed_) fail("claim", "no bar of the last level-complete panel is full");
    claimOwed_ = false;
    note(coinClaim_ ? fmt::format("level {}'s coins shown", lastCompleted_)
                    : fmt::format("level {}'s new city picture", lastCompleted_));
  }

  void video(const std::vector<std::string>& args) {
    if (args.empty()) fail("video", "usage: video coins|double-claim|double-gift|skipped|unlock DAY");
    const std::string& kind = args[0];
    if (kind != "unlock" && args.size() != 1) fail("video " + kind, "takes nothing after it");
    if (kind == "coins") {
      pay(kNumbers.videoCoins, "for a video");
    } else if (kind == "double-claim") {
      if (!claimOwed_ || !coinClaim_ || claimDouble_) fail("video double-claim", "no coin reward waits to be claimed");
      claimDouble_ = true;
      pay(kNumbers.levelCoinsDoubled() - kNumbers.levelCoins, fmt::format("the doubling of level {}'s coins", lastCompleted_));
    } else if (kind == "double-gift") {
      if (!isGiftLevel(panelsFor_) || usedPanels_.count("gift doubled")) fail("video double-gift", "no gift panel is open");
      usedPanels_.insert("gift doubled");
      if (giftOwed_) {
        claimDouble_ = true;  // the prize, named later, is paid twice
        note("the gift doubled");
      } else {
        payPrize(lastGift_, kNumbers.giftVideoMultiplier - 1, "the gift's doubling");
      }
    } else if (kind == "skipped") {
      note("a video closed early: nothing");
    } else if (kind == "unlock") {
      if (args.size() != 2) fail("video unlock", "usage: video unlock DAY");
      const int day = number(args[1], "video unlock");
      if (day >= today_.day || day < 1) fail("video unlock", "only a past day of this month is unlocked");
      if (dayKnown(day)) fail("video unlock", fmt::format("day {} is already paid for or solved", day));
      s_.days.push_back({day, 0});
      daily_ = day;
      note(fmt::format("day {} unlocked by a video", day));
    } else {
      fail("video " + kind, "not a video offer");
    }
  }

  void gift(const std::vector<std::string>& args) {
    if (args.size() != 2) fail("gift", "usage: gift coins|search|arrow N");
    if (!isGiftLevel(panelsFor_) || usedPanels_.count("gift"))
      fail("gift", fmt::format("no surprise gift follows level {}", panelsFor_));
    usedPanels_.insert("gift");
    giftOwed_ = false;
    const int amount = number(args[1], "gift");
    const bool inPool = std::any_of(kNumbers.giftPrizes.begin(), kNumbers.giftPrizes.end(),
                                    [&](const game::GiftPrizes& p) { return args[0] == p.type && amount == p.amount; });
    if (!inPool) fail("gift", fmt::format("{} {} is not a prize of the gift pool", args[0], amount));
    lastGift_ = {args[0], amount};
    const int m = claimDouble_ ? kNumbers.giftVideoMultiplier : 1;
    claimDouble_ = false;
    payPrize(lastGift_, m, "from the surprise gift");
  }

  struct Drawn {
    std::string kind;
    int amount = 0;
  };
  void payPrize(const Drawn& prize, int times, const std::string& why) {
    if (prize.kind == "coins") pay(times * prize.amount, why);
    if (prize.kind == "search") {
      s_.freeSearch += times * prize.amount;
      note(fmt::format("+{} free search {}", times * prize.amount, why));
    }
    if (prize.kind == "arrow") {
      s_.freeArrow += times * prize.amount;
      note(fmt::format("+{} free arrow {}", times * prize.amount, why));
    }
  }

  // The welcome gift was paid with its level's end, the share when the player left for it.
  void oneTime(const std::string& event, int level, int coins, const std::vector<std::string>& args) {
    none(args, event);
    if (panelsFor_ != level || usedPanels_.count(event))
      fail(event, fmt::format("its panel follows level {} only (the last completed is {})", level, panelsFor_));
    usedPanels_.insert(event);
    if (coins) pay(coins, "from the " + event + " panel");
    else note("the " + event + " panel");
  }

  // A daily puzzle left unfinished: its progress stays as saved.
  void dailyLeft() { daily_.reset(); }

  bool dayKnown(int day) const {
    return std::any_of(s_.days.begin(), s_.days.end(), [&](const DayRow& r) { return r.day == day; });
  }

  void calendar(const std::vector<std::string>& args) {
    none(args, "calendar");
    if (s_.level <= kNumbers.dailyUnlockLevel) fail("calendar", fmt::format("the daily puzzle button shows from level {}", kNumbers.dailyUnlockLevel + 1));
    dropAnEarlierMonth();
  }

  // The calendar keeps one month: once its first solved day names another month, every row
  // goes, the days paid for but not solved with them.
  void dropAnEarlierMonth() {
    const auto solved = std::find_if(s_.days.begin(), s_.days.end(), [](const DayRow& r) { return r.month != 0; });
    if (solved != s_.days.end() && solved->month != today_.month) {
      s_.days.clear();
      note("a new month: the calendar's rows cleared");
    }
  }

  void startDaily(const std::vector<std::string>& args) {
    if (args.size() != 1) fail("daily", "usage: daily DAY");
    const int day = number(args[0], "daily");
    if (day < 1 || day > today_.day) fail("daily", "future days are locked");
    const bool solved =
        std::any_of(s_.days.begin(), s_.days.end(), [&](const DayRow& r) { return r.day == day && r.month != 0; });
    if (solved) fail("daily", fmt::format("day {} is solved", day));
    const bool free = day == today_.day || dayKnown(day);
    if (!free) {
      if (s_.coins < kNumbers.dailyPastDayPrice) fail("daily", fmt::format("{} coins cannot pay for a past day", s_.coins));
      pay(-kNumbers.dailyPastDayPrice, fmt::format("for day {}", day));
      s_.days.push_back({day, 0});
    }
    daily_ = day;
  }

  PlayerState s_;
  SavedProgress scratch_;
  Date today_;
  bool started_ = false;
  bool returnOwed_ = false;
  bool claimOwed_ = false, coinClaim_ = false;
  bool claimDouble_ = false;  // a paid doubling video (of the coin claim, or of a gift not named yet)
  bool giftOwed_ = false;     // the level's end drew a gift the next "gift" line names
  bool playerAllowed_ = false;
  bool quitSince_ = false;    // a process ended: the next run starts from its save
  Drawn lastGift_;
  int lastCompleted_ = 0;
  int panelsFor_ = 0;  // the completed level whose Next panels may still open
  std::set<std::string> usedPanels_;
  std::optional<int> daily_;  // the day of the daily puzzle in play
  std::string where_;
  std::ostringstream trail_;
};

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const auto end = text.find_first_of(" \t", start);
    words.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    at = end == std::string_view::npos ? text.size() : end;
  }
  return words;
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string list(const std::vector<std::string>& words) {
  std::string out = "[";
  for (std::size_t i = 0; i < words.size(); ++i) out += (i ? ", " : "") + quoted(words[i]);
  return out + "]";
}

std::string progress(const std::vector<SavedProgress>& rows, const char* key) {
  std::string out = "[";
  for (std::size_t i = 0; i < rows.size(); ++i)
    out += fmt::format("{}{{\"{}\": {}, \"found_words\": {}, \"bucket_words\": {}, \"hints\": {}}}", i ? ", " : "", key,
                       rows[i].key, list(rows[i].found), list(rows[i].extra), rows[i].hints);
  return out + "]";
}

}  // namespace

Ledger keepLedger(const std::vector<Script>& scripts) {
  Books books;
  for (const Script& script : scripts) {
    std::istringstream in(script.text);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      const auto words = wordsOf(text);
      if (words.empty()) continue;
      if (words[0] == "#=") {
        if (words.size() < 2) throw LedgerError(fmt::format("{}:{}: an empty ledger line", script.name, number));
        books.line(script.name, number, {words.begin() + 1, words.end()});
      } else if (words[0] == "checkpoint" && words.size() >= 2) {
        books.checkpoint(script.name, number, words[1]);
      }
    }
  }
  return books.ledger;
}

std::string toJson(const Ledger& ledger) {
  std::string out = "{\n  \"runs\": [\n";
  for (std::size_t i = 0; i < ledger.runs.size(); ++i) {
    const Run& r = ledger.runs[i];
    out += fmt::format("    {{\"script\": {}, \"now\": {}, \"fresh\": {}}}{}\n", quoted(r.script), quoted(r.now), r.fresh,
                       i + 1 < ledger.runs.size() ? "," : "");
  }
  out += "  ],\n  \"checkpoints\": [\n";
  for (std::size_t i = 0; i < ledger.checkpoints.size(); ++i) {
    const Checkpoint& c = ledger.checkpoints[i];
    const PlayerState& s = c.expected;
    std::string days = "[";
    for (std::size_t d = 0; d < s.days.size(); ++d) days += fmt::format("{}\"{}/{}\"", d ? ", " : "", s.days[d].day, s.days[d].month);
    days += "]";
    out += fmt::format(
        "    {{\"name\": {}, \"script\": {}, \"line\": {}, \"trail\": {},\n"
        "     \"level\": {}, \"coin\": {}, \"free_search\": {}, \"free_arrow\": {}, \"bucket\": 0, \"bucketactive\": {},\n"
        "     \"lastPlayedDate\": {}, \"days\": {},\n"
        "     \"saveLevelTable\": {},\n"
        "     \"saveDailyTable\": {}}}{}\n",
        quoted(c.name), quoted(c.script), c.line, quoted(c.trail), s.level, s.coins, s.freeSearch, s.freeArrow, s.bucketActive,
        quoted(s.lastPlayed), days, progress(s.levels, "level"), progress(s.dailies, "level"),
        i + 1 < ledger.checkpoints.size() ? "," : "");
  }
  return out + "  ]\n}\n";
}

}  // namespace quill::playthrough
