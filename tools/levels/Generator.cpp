#include "tools/levels/Generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "tools/levels/Crossword.h"
#include "tools/levels/Random.h"
#include "game/text/Languages.h"
#include "tools/levels/Utf8.h"

namespace quill::levels {
namespace {

using Bag = std::array<std::uint8_t, 32>;  // letter counts by alphabet position

// Seeds sampled per level, and how many layouts that meet the word target are compared
// before the best is taken.
constexpr std::size_t kSeedsPerLevel = 128;
constexpr int kFullCandidates = 24;
// A word used in the last kRecentLevels levels counts as this many ranks rarer, so the
// same few short words do not turn up on every board.
constexpr std::size_t kRecentLevels = 40;
constexpr int kReusePenaltyRanks = 400;
// Every earlier use counts this many ranks too, so the list keeps reaching for new words.
constexpr int kUsePenaltyRanks = 6000;
// The daily puzzles the game derives: levels above 500 with 12 words or more, 366 of them.
constexpr int kDailyFirstLevel = 501;
constexpr std::size_t kDailyWords = 12;
constexpr int kDailyCount = 366;

struct PoolWord {
  std::u32string text;
  int rank;
  Bag bag{};
};

// Short words are many, and the rarer ones are mostly obscure, so they need to be common
// at every stage; a rare long word is still a word a player can work out.
int shortWordRankCap(std::size_t length) {
  if (length <= 3) return 10000;
  return kAnyRank;
}

bool within(const Bag& part, const Bag& whole) {
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] > whole[i]) return false;
  }
  return true;
}

class LevelMaker {
 public:
  LevelMaker(const std::vector<BoardWord>& pool, const GeneratorOptions& options)
      : options_(options) {
    const auto& letters = alphabet(options.language);
    if (letters.size() > std::tuple_size_v<Bag>)
      throw std::invalid_argument("an alphabet of " + std::to_string(letters.size()) + " letters is more than the " +
                                  std::to_string(std::tuple_size_v<Bag>) + " the generator counts");
    for (const auto& word : pool) {
      PoolWord pw{word.text, word.rank, {}};
      bool ok = true;
      for (char32_t c : word.text) {
        auto at = letters.find(c);
        if (at == std::u32string::npos) ok = false; else ++pw.bag[at];
      }
      if (!ok) throw std::runtime_error("pool word " + toU8(word.text) + " has a letter outside the alphabet");
      index_.emplace(pw.text, words_.size());
      words_.push_back(std::move(pw));
    }
    std::stable_sort(words_.begin(), words_.end(), [](const PoolWord& a, const PoolWord& b) { return a.rank < b.rank; });
    index_.clear();
    std::map<char32_t, std::size_t> letterCounts;
    for (std::size_t i = 0; i < words_.size(); ++i) {
      index_.emplace(words_[i].text, i);
      byLength_[words_[i].text.size()].push_back(i);
      for (char32_t c : words_[i].text) ++letterCounts[c];
    }
    // Extra wheel letters are drawn by how often letters occur in board words.
    for (const auto& [letter, count] : letterCounts) {
      for (std::size_t k = 0; k < count; k += 64) letterDraw_.push_back(letter);
    }
  }

  std::vector<LevelRecord> run() {
    std::vector<LevelRecord> levels;
    const int lastLevel = options_.firstLevel + options_.count - 1;
    maxUses_ = std::max(4, static_cast<int>(options_.maxShare * lastLevel));
    maxDailyUses_ = std::max(1, static_cast<int>(options_.maxShare * kDailyCount));
    for (int level = options_.firstLevel; level <= lastLevel; ++level) {
      std::uint64_t levelSeed = mixSeed(options_.seed, static_cast<std::uint64_t>(level));
      std::size_t fixedIndex = static_cast<std::size_t>(level - 1);
      if (fixedIndex < options_.keptLevels.size()) {
        levels.push_back(keep(options_.keptLevels[fixedIndex], level));
      } else if (fixedIndex < options_.fixedLevels.size()) {
        levels.push_back(makeFixed(options_.fixedLevels[fixedIndex], level, levelSeed));
      } else {
        levels.push_back(makeLevel(level, levelSeed));
      }
    }
    return levels;
  }

 private:
  // The wheel: the letters of one pool word (the anchor, always on the board), and for a
  // late list that has used up the pool's long words, one extra letter.
  struct Wheel {
    std::size_t anchor = 0;
    char32_t extra = 0;
  };

  std::u32string letters(const Wheel& wheel) const {
    std::u32string text = words_[wheel.anchor].text;
    if (wheel.extra) text.push_back(wheel.extra);
    return text;
  }

  Bag bagOf(const std::u32string& text) const {
    Bag bag{};
    for (char32_t c : text) ++bag[alphabet(options_.language).find(c)];
    return bag;
  }

  struct Candidate {
    Crossword crossword;
    std::vector<std::u32string> words;  // as laid out, placement index = word index
    Wheel seed;
    int gap = 0;  // distance of the word count from the level's target
    double quality = -1e18;
  };

  // Pool words other than the anchor that the wheel's letters spell, most common first.
  const std::vector<std::size_t>& subwords(const Wheel& wheel) {
    std::u32string text = letters(wheel);
    std::u32string key = bagKey(text) + U"|" + words_[wheel.anchor].text;
    auto it = subwordCache_.find(key);
    if (it != subwordCache_.end()) return it->second;
    std::vector<std::size_t> found;
    Bag bag = bagOf(text);
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (i != wheel.anchor && words_[i].text.size() <= text.size() && within(words_[i].bag, bag)) found.push_back(i);
    }
    return subwordCache_.emplace(key, std::move(found)).first->second;
  }

  static std::u32string bagKey(const std::u32string& text) {
    std::u32string key = text;
    std::sort(key.begin(), key.end());
    return key;
  }

  static std::string setKey(std::vector<std::u32string> words) {
    std::sort(words.begin(), words.end());
    std::string key;
    for (const auto& w : words) key += toU8(w) + ' ';
    return key;
  }

  // A word may go on another level: under its cap of uses, and of daily uses on a level
  // that can become a daily puzzle.
  bool available(std::size_t word, bool dailyCandidate) const {
    if (uses(word) >= maxUses_) return false;
    if (dailyCandidate && dailyUses(word) >= maxDailyUses_) return false;
    return true;
  }

  std::optional<Candidate> tryWheel(const Wheel& seed, const Stage& stage, int target, bool dailyCandidate, Rng& rng) {
    std::vector<std::pair<int, std::size_t>> ranked;
    for (std::size_t i : subwords(seed)) {
      if (words_[i].rank < std::min(stage.rankCap, shortWordRankCap(words_[i].text.size())) &&
          available(i, dailyCandidate)) {
        ranked.emplace_back(words_[i].rank + kReusePenaltyRanks * recentUses(i) + kUsePenaltyRanks * uses(i), i);
      }
    }
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<std::u32string> words{words_[seed.anchor].text};
    for (const auto& [key, i] : ranked) words.push_back(words_[i].text);
    if (static_cast<int>(words.size()) < stage.minWords) return std::nullopt;
    if (stage.tutorial) words.resize(2);
    LayoutRequest request;
    request.words = words;
    request.targetWords = std::min<int>(target, static_cast<int>(words.size()));
    request.attempts = stage.tutorial ? 4 : 10;
    auto crossword = layOut(request, rng);
    if (!crossword || static_cast<int>(crossword->placements.size()) < stage.minWords) return std::nullopt;
    Candidate candidate;
    for (const auto& p : crossword->placements) candidate.words.push_back(words[p.word]);
    if (usedSets_.count(setKey(candidate.words))) return std::nullopt;
    candidate.crossword = std::move(*crossword);
    candidate.seed = seed;
    int placed = static_cast<int>(candidate.words.size());
    candidate.gap = std::abs(placed - target);
    double rankSum = 0, worstRank = 0, reuse = 0, used = 0, letters = 0, fresh = 0;
    for (const auto& w : candidate.words) {
      std::size_t i = index_.at(w);
      letters += static_cast<double>(w.size());
      if (uses(i) == 0) ++fresh;
      rankSum += std::log2(2.0 + words_[i].rank);
      worstRank = std::max(worstRank, static_cast<double>(words_[i].rank));
      reuse += recentUses(i);
      used += uses(i);
    }
    if (stage.tutorial) {
      candidate.quality = -worstRank;  // the two most familiar words the pool can pair
      return candidate;
    }
    candidate.quality = -candidate.gap * 100.0 + candidate.crossword.crossings -
                        0.05 * candidate.crossword.rows * candidate.crossword.columns -
                        0.5 * rankSum / placed - 0.5 * reuse / placed - 3.0 * used / placed +
                        lengthWeight_ * letters / placed + freshWeight_ * fresh;
    return candidate;
  }

  LevelRecord makeLevel(int level, std::uint64_t levelSeed) {
    Stage stage = stageFor(options_.kind, level, levelSeed, static_cast<int>(words_.size()));
    Rng rng(levelSeed);
    int wheel = rng.between(stage.minWheel, stage.maxWheel);
    int target = rng.between(stage.targetLow, stage.targetHigh);
    const bool dailyCandidate = level >= kDailyFirstLevel && dailies_ < kDailyCount &&
                                target >= static_cast<int>(kDailyWords);
    // The first levels keep to the common words whatever else has to give.
    const int rankLimit = level <= kCommonLevels ? kCommonRank : kAnyRank;
    std::optional<Candidate> best;
    // First the stage's own wheel size and word rarity; if the pool runs dry there, rarer
    // words and then other wheel sizes, so a long list never stops half way.
    for (int relax = 0; relax < 8 && !best; ++relax) {
      Stage s = stage;
      int length = wheel;
      if (relax >= 1) s.rankCap = stage.rankCap >= kAnyRank / 2 ? kAnyRank : stage.rankCap * 2;
      if (relax >= 2) length = wheel == 3 ? 4 : wheel - 1;
      if (relax >= 3) {
        s.rankCap = kAnyRank;
        length = std::min(7, wheel + 1);
      }
      s.rankCap = std::min(s.rankCap, rankLimit);
      // Then a shorter anchor word with one extra letter, drawn anew each round. A wheel is
      // never used twice.
      bool extraLetter = relax >= 4 && !stage.tutorial;
      if (relax >= 4 && stage.tutorial) continue;
      std::size_t anchorLength = static_cast<std::size_t>(extraLetter ? wheel - 1 : length);
      std::vector<Wheel> seeds;
      for (std::size_t i : byLength_[anchorLength]) {
        if (words_[i].rank >= s.rankCap || !available(i, dailyCandidate)) continue;
        Wheel w{i, extraLetter ? letterDraw_[rng.below(static_cast<std::uint32_t>(letterDraw_.size()))] : 0};
        if (!usedWheels_.count(bagKey(letters(w)))) seeds.push_back(w);
      }
      rng.shuffle(seeds);
      if (seeds.size() > kSeedsPerLevel && !stage.tutorial) seeds.resize(kSeedsPerLevel);
      // Within the sample the more common anchors go first, and anchors no level has had
      // before them.
      std::sort(seeds.begin(), seeds.end(), [&](const Wheel& a, const Wheel& b) {
        int ua = uses(a.anchor), ub = uses(b.anchor);
        return ua != ub ? ua < ub : a.anchor < b.anchor;
      });
      int full = 0;
      for (const Wheel& seed : seeds) {
        auto candidate = tryWheel(seed, s, target, dailyCandidate, rng);
        if (!candidate) continue;
        if (candidate->gap == 0) ++full;
        if (!best || candidate->quality > best->quality) best = std::move(candidate);
        if (full >= kFullCandidates && !stage.tutorial) break;
      }
    }
    if (!best) throw std::runtime_error("the word pool cannot fill level " + std::to_string(level));
    return finish(*best, level, rng);
  }

  LevelRecord makeFixed(const std::vector<std::u32string>& words, int level, std::uint64_t levelSeed) {
    if (words.empty()) throw std::runtime_error("fixed level " + std::to_string(level) + " has no words");
    Rng rng(levelSeed);
    // The wheel is the longest word's letters; every other word must be spellable from it.
    std::size_t longest = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i].size() > words[longest].size()) longest = i;
    }
    auto seedAt = index_.find(words[longest]);
    if (seedAt == index_.end()) throw std::runtime_error("fixed word " + toU8(words[longest]) + " is not in the pool");
    std::vector<std::u32string> order{words[longest]};
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i != longest) order.push_back(words[i]);
    }
    LayoutRequest request;
    request.words = order;
    request.targetWords = static_cast<int>(order.size());
    auto crossword = layOut(request, rng);
    if (!crossword || crossword->placements.size() != order.size()) {
      throw std::runtime_error("the words of fixed level " + std::to_string(level) + " do not cross");
    }
    Candidate candidate;
    candidate.crossword = std::move(*crossword);
    for (const auto& p : candidate.crossword.placements) candidate.words.push_back(order[p.word]);
    candidate.seed = Wheel{seedAt->second, 0};
    LevelRecord record = finish(candidate, level, rng);
    record.words.clear();
    for (const auto& w : words) record.words.push_back(toU8(w));  // the given order
    return record;
  }

  // A record taken as it is: its words must be pool words, its wheel counts as used.
  LevelRecord keep(const LevelRecord& record, int level) {
    std::vector<std::u32string> words;
    for (const auto& w : record.words) {
      auto text = toU32(w);
      if (!index_.count(text)) throw std::runtime_error("kept level " + std::to_string(level) + ": " + w + " is not in the pool");
      words.push_back(text);
    }
    LevelRecord kept = record;
    kept.level = level;
    registerUse(words, bagKey(toU32(record.wheelword)), level);
    return kept;
  }

  int uses(std::size_t word) const {
    auto it = uses_.find(word);
    return it == uses_.end() ? 0 : it->second;
  }
  int dailyUses(std::size_t word) const {
    auto it = dailyUses_.find(word);
    return it == dailyUses_.end() ? 0 : it->second;
  }

  void registerUse(const std::vector<std::u32string>& words, const std::u32string& wheelKey, int level) {
    usedSets_.insert(setKey(words));
    remember(words);
    usedWheels_.insert(wheelKey);
    bool daily = level >= kDailyFirstLevel && words.size() >= kDailyWords && dailies_ < kDailyCount;
    if (daily) ++dailies_;
    for (const auto& w : words) {
      std::size_t i = index_.at(w);
      ++uses_[i];
      if (daily) ++dailyUses_[i];
    }
  }

  int recentUses(std::size_t word) const {
    auto it = recentCounts_.find(word);
    return it == recentCounts_.end() ? 0 : it->second;
  }

  void remember(const std::vector<std::u32string>& words) {
    recent_.emplace_back();
    for (const auto& w : words) {
      std::size_t i = index_.at(w);
      recent_.back().push_back(i);
      ++recentCounts_[i];
    }
    if (recent_.size() > kRecentLevels) {
      for (std::size_t i : recent_.front()) --recentCounts_[i];
      recent_.pop_front();
    }
  }

  LevelRecord finish(const Candidate& candidate, int level, Rng& rng) {
    const std::u32string wheelLetters = letters(candidate.seed);
    registerUse(candidate.words, bagKey(wheelLetters), level);
    std::vector<std::u32string> ordered = candidate.words;
    // Shorter words first, the way a player finds them; the rank breaks ties.
    std::sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) {
      if (a.size() != b.size()) return a.size() < b.size();
      return words_[index_.at(a)].rank < words_[index_.at(b)].rank;
    });
    // Shuffled, so that read in order the wheel spells none of the board words.
    std::u32string wheel = wheelLetters;
    std::set<std::u32string> boardWords(candidate.words.begin(), candidate.words.end());
    for (int tries = 0; tries < 16; ++tries) {
      std::vector<char32_t> shuffled(wheel.begin(), wheel.end());
      rng.shuffle(shuffled);
      wheel.assign(shuffled.begin(), shuffled.end());
      if (!boardWords.count(wheel)) break;
    }
    LevelRecord record;
    record.row = candidate.crossword.rows;
    record.column = candidate.crossword.columns;
    record.generated_set = toU8(candidate.crossword.cells);
    for (const auto& w : ordered) record.words.push_back(toU8(w));
    record.wheelword = toU8(wheel);
    record.level = level;
    return record;
  }

  const GeneratorOptions& options_;
  std::vector<PoolWord> words_;
  std::unordered_map<std::u32string, std::size_t> index_;
  std::map<std::size_t, std::vector<std::size_t>> byLength_;
  std::unordered_map<std::u32string, std::vector<std::size_t>> subwordCache_;
  std::vector<char32_t> letterDraw_;
  std::unordered_set<std::string> usedSets_;
  std::set<std::u32string> usedWheels_;
  std::deque<std::vector<std::size_t>> recent_;
  std::unordered_map<std::size_t, int> recentCounts_;
  std::unordered_map<std::size_t, int> uses_;
  std::unordered_map<std::size_t, int> dailyUses_;
  int maxUses_ = 0;
  double lengthWeight_ = 2.0;  // longer words: more of them, so more variety
  double freshWeight_ = 40.0;  // each word no level has had yet
  int maxDailyUses_ = 0;
  int dailies_ = 0;
};

}  // namespace

std::vector<LevelRecord> generateLevels(const std::vector<BoardWord>& pool,
                                        const GeneratorOptions& options) {
  // Level 1 is made of the lesson's words. A schedule whose own first level already is
  // those words keeps its own layout (English), so lists made before stay as they are.
  if (!options.fixedLevels.empty() && options.firstLevel == 1 && options.keptLevels.empty()) {
    GeneratorOptions own = options;
    own.fixedLevels.clear();
    own.count = 1;
    const std::vector<LevelRecord> first = LevelMaker(pool, own).run();
    std::vector<std::u32string> words;
    for (const std::string& w : first.front().words) words.push_back(toU32(w));
    if (words == options.fixedLevels.front()) {
      own.count = options.count;
      return LevelMaker(pool, own).run();
    }
  }
  LevelMaker maker(pool, options);
  return maker.run();
}

std::vector<std::vector<std::u32string>> defaultFixedLevels(Language language) {
  const text::Language* row = text::Languages::find(language.code);
  if (!row || row->tutorialWords.empty()) return {};
  std::vector<std::u32string> words;
  for (const std::string& word : row->tutorialWords) words.push_back(toU32(word));
  return {words};
}

}  // namespace quill::levels
