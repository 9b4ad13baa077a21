#include "game/services/RemoteNumbers.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <charconv>
#include <cstdint>
#include <vector>

#include "engine/Log.h"

namespace quill::services {

using game::DailyMilestone;
using game::GameNumbers;
using game::GiftPrizes;

namespace {

constexpr int kMaxCoins = 100000;
constexpr int kMaxLevel = 100000;
constexpr int kMaxSeconds = 86400;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
  text = trimmed(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  if (trimmed(text).empty()) return parts;
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find(by, at);
    parts.push_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

// Reads `text` into the table; the problem, or empty when the value keeps the rule.
using Reader = std::function<std::string(std::string_view text, GameNumbers& numbers)>;
using Writer = std::function<std::string(const GameNumbers& numbers)>;

struct Field {
  std::string key, rule;
  Reader read;
  Writer write;
};

Field whole(std::string key, int GameNumbers::*member, int lo, int hi) {
  std::string rule = fmt::format("a whole number from {} to {}", lo, hi);
  return {std::move(key), rule,
          [member, lo, hi, rule](std::string_view text, GameNumbers& n) -> std::string {
            const auto value = wholeNumber(text);
            if (!value || *value < lo || *value > hi) return "not " + rule;
            n.*member = static_cast<int>(*value);
            return {};
          },
          [member](const GameNumbers& n) { return std::to_string(n.*member); }};
}

enum class Order { Rising, NeverFalling };

// Whole numbers, comma-separated, in order.
Field numbers(std::string key, std::vector<int> GameNumbers::*member, int lo, int hi, std::size_t fewest,
              std::size_t most, Order order, std::string_view what) {
  std::string rule = fmt::format("{} to {} {} from {} to {}, {}", fewest, most, what, lo, hi,
                                 order == Order::Rising ? "each above the one before" : "none below the one before");
  return {std::move(key), rule,
          [=](std::string_view text, GameNumbers& n) -> std::string {
            std::vector<int> values;
            for (std::string_view part : split(text, ',')) {
              const auto value = wholeNumber(part);
              if (!value || *value < lo || *value > hi) return "not " + rule;
              const int v = static_cast<int>(*value);
              if (!values.empty() && (order == Order::Rising ? v <= values.back() : v < values.back()))
                return "not " + rule;
              values.push_back(v);
            }
            if (values.size() < fewest || values.size() > most) return "not " + rule;
            n.*member = std::move(values);
            return {};
          },
          [member](const GameNumbers& n) { return fmt::format("{}", fmt::join(n.*member, ",")); }};
}

constexpr int kMilestoneDays = 28;  // every month has them, so a milestone never passes a month's end
constexpr std::size_t kMilestones = 3;  // the calendar's marks besides the month's

Field milestones() {
  std::string rule = fmt::format(
      "up to {} day:coins pairs, days from 1 to {} each above the one before, coins from 0 to {}", kMilestones,
      kMilestoneDays, kMaxCoins);
  return {"daily_milestones", rule,
          [rule](std::string_view text, GameNumbers& n) -> std::string {
            std::vector<DailyMilestone> out;
            for (std::string_view part : split(text, ',')) {
              const auto pair = split(part, ':');
              if (pair.size() != 2) return "not " + rule;
              const auto day = wholeNumber(pair[0]);
              const auto coins = wholeNumber(pair[1]);
              if (!day || *day < 1 || *day > kMilestoneDays || !coins || *coins < 0 || *coins > kMaxCoins)
                return "not " + rule;
              if (!out.empty() && *day <= out.back().day) return "not " + rule;
              out.push_back({static_cast<int>(*day), static_cast<int>(*coins)});
            }
            if (out.size() > kMilestones) return "not " + rule;
            n.dailyMilestones = std::move(out);
            return {};
          },
          [](const GameNumbers& n) {
            std::string out;
            for (const DailyMilestone& m : n.dailyMilestones) out += fmt::format("{}{}:{}", out.empty() ? "" : ",", m.day, m.coins);
            return out;
          }};
}

Field prizes() {
  std::string rule =
      "1 to 10 kind:amount:count triples (coins, search or arrow; 1 to 100000 coins or 1 to 100 hints; 1 to 100 "
      "of each), 1000 prizes at most";
  return {"gift_prizes", rule,
          [rule](std::string_view text, GameNumbers& n) -> std::string {
            std::vector<GiftPrizes> out;
            int total = 0;
            for (std::string_view part : split(text, ',')) {
              const auto triple = split(part, ':');
              if (triple.size() != 3) return "not " + rule;
              const std::string type(trimmed(triple[0]));
              const auto amount = wholeNumber(triple[1]);
              const auto count = wholeNumber(triple[2]);
              const int most = type == "coins" ? kMaxCoins : 100;
              if ((type != "coins" && type != "search" && type != "arrow") || !amount || *amount < 1 || *amount > most ||
                  !count || *count < 1 || *count > 100)
                return "not " + rule;
              total += static_cast<int>(*count);
              out.push_back({type, static_cast<int>(*amount), static_cast<int>(*count)});
            }
            if (out.empty() || out.size() > 10 || total > 1000) return "not " + rule;
            n.giftPrizes = std::move(out);
            return {};
          },
          [](const GameNumbers& n) {
            std::string out;
            for (const GiftPrizes& p : n.giftPrizes)
              out += fmt::format("{}{}:{}:{}", out.empty() ? "" : ",", p.type, p.amount, p.count);
            return out;
          }};
}

const std::vector<Field>& fields() {
  using N = GameNumbers;
  static const std::vector<Field> all = {
      whole("search_price", &N::searchPrice, 0, kMaxCoins),
      whole("arrow_price", &N::arrowPrice, 0, kMaxCoins),
      whole("start_coins", &N::startCoins, 0, 10 * kMaxCoins),
      whole("start_free_searches", &N::startFreeSearches, 0, 100),
      whole("start_free_arrows", &N::startFreeArrows, 0, 100),
      whole("level_coins", &N::levelCoins, 0, kMaxCoins),
      whole("level_coin_period", &N::levelCoinPeriod, 1, 1000),
      whole("level_video_multiplier", &N::levelVideoMultiplier, 1, 10),
      milestones(),
      whole("daily_month_coins", &N::dailyMonthCoins, 0, kMaxCoins),
      whole("daily_past_day_price", &N::dailyPastDayPrice, 0, kMaxCoins),
      whole("welcome_coins", &N::welcomeCoins, 0, kMaxCoins),
      whole("return_coins", &N::returnCoins, 0, kMaxCoins),
      whole("share_coins", &N::shareCoins, 0, kMaxCoins),
      whole("bucket_coins_per_word", &N::bucketCoinsPerWord, 0, 1000),
      whole("video_coins", &N::videoCoins, 0, kMaxCoins),
      whole("gift_video_multiplier", &N::giftVideoMultiplier, 1, 10),
      prizes(),
      numbers("gift_levels", &N::gift_array, 1, kMaxLevel, 0, 50, Order::Rising, "levels"),
      whole("gift_repeat_from", &N::giftRepeatFrom, 1, kMaxLevel),
      whole("gift_repeat_every", &N::giftRepeatEvery, 0, 10000),
      whole("gift_repeat_at", &N::giftRepeatAt, 0, 9999),
      whole("daily_unlock_level", &N::dailyUnlockLevel, 1, kMaxLevel),
      whole("welcome_level", &N::welcomelevel, 1, kMaxLevel),
      whole("rate_us_level", &N::rateuslevel, 1, kMaxLevel),
      whole("share_level", &N::whatsappsharelevel, 1, kMaxLevel),
      whole("bucket_level", &N::bucketLevel, 1, kMaxLevel),
      whole("banner_level", &N::noAdsLevel, 1, kMaxLevel),
      numbers("interstitial_levels", &N::interstitialLevels, 1, kMaxLevel, 0, 50, Order::Rising, "levels"),
      whole("interstitial_from_level", &N::interstitialFromLevel, 1, kMaxLevel),
      whole("long_level_seconds", &N::longLevelSeconds, 0, kMaxSeconds),
      whole("app_open_after_seconds", &N::appOpenAfterSeconds, 0, kMaxSeconds),
      numbers("ad_retry_seconds", &N::adRetrySeconds, 1, 3600, 1, 20, Order::NeverFalling, "delays in seconds"),
      whole("video_offer_seconds", &N::videoOfferSeconds, 1, 3600),
      whole("video_pause_seconds", &N::videoPauseSeconds, 1, 3600),
      whole("video_first_pause_seconds", &N::videoFirstPauseSeconds, 1, 3600),
  };
  return all;
}

const Field* fieldOf(std::string_view key) {
  for (const Field& f : fields())
    if (f.key == key) return &f;
  return nullptr;
}

}  // namespace

std::span<const NumberKey> numberKeys() {
  static const std::vector<NumberKey> keys = [] {
    std::vector<NumberKey> out;
    for (const Field& f : fields()) out.push_back({f.key, f.rule});
    return out;
  }();
  return keys;
}

std::string numberText(const GameNumbers& numbers, std::string_view key) {
  const Field* f = fieldOf(key);
  return f ? f->write(numbers) : std::string();
}

void RemoteNumbers::reportOnce(std::string_view key, const std::string& text, const std::string& problem,
                               const std::string& kept) {
  auto it = reported_.find(key);
  if (it != reported_.end() && it->second == text) return;
  reported_[std::string(key)] = text;
  log::warning("remote configuration: \"{}\" = \"{}\" is {}; the game keeps {}", key, text, problem, kept);
}

GameNumbers RemoteNumbers::tune(const RemoteText& served) {
  const GameNumbers own;
  GameNumbers out;
  if (!served) return out;
  for (const Field& f : fields()) {
    const std::optional<std::string> text = served(f.key);
    if (!text) continue;
    GameNumbers trial = out;
    const std::string problem = f.read(*text, trial);
    if (problem.empty()) {
      out = std::move(trial);
      reported_.erase(f.key);
    } else {
      reportOnce(f.key, *text, problem, f.write(own));
    }
  }
  // A repeat at or past its period never comes round: the three keep their own values.
  if (out.giftRepeatEvery > 0 && out.giftRepeatAt >= out.giftRepeatEvery) {
    reportOnce("gift_repeat", fmt::format("at {} every {}", out.giftRepeatAt, out.giftRepeatEvery),
               "a gift_repeat_at not below its gift_repeat_every",
               fmt::format("{} every {} from {}", own.giftRepeatAt, own.giftRepeatEvery, own.giftRepeatFrom));
    out.giftRepeatFrom = own.giftRepeatFrom;
    out.giftRepeatEvery = own.giftRepeatEvery;
    out.giftRepeatAt = own.giftRepeatAt;
  } else {
    reported_.erase("gift_repeat");
  }
  return out;
}

}  // namespace quill::services
