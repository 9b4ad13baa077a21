#include "tools/levels/Checker.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "game/content/GetLogo.h"
#include "game/play/WordLocator.h"
#include "game/content/DailyPuzzles.h"
#include "tools/levels/Crossword.h"
#include "tools/levels/Schedule.h"
#include "tools/levels/Utf8.h"

namespace quill::levels {
namespace {

constexpr std::size_t kMaxWheelLetters = 7;
constexpr int kTutorialLevels = 2;

class LevelChecker {
 public:
  LevelChecker(const LevelRecord& record, int position, const CheckOptions& options,
               std::vector<Defect>& out)
      : record_(record), position_(position), options_(options), out_(out) {}

  void run() {
    if (record_.level != position_) {
      report("its level field is " + std::to_string(record_.level) + ", expected " + std::to_string(position_));
    }
    if (record_.words.empty()) report("it has no words");
    if (!decodeText()) return;
    checkWords();
    checkWheel();
    if (!checkGrid()) return;
    checkPlacement();
    if (position_ <= kTutorialLevels) checkTutorial();
    checkFixedWords();
  }

 private:
  void report(const std::string& message) { out_.push_back({position_, message}); }

  bool decodeText() {
    try {
      cells_ = splitCodePoints(record_.generated_set);
      wheel_ = toU32(record_.wheelword);
      for (const auto& w : record_.words) words_.push_back(toU32(w));
    } catch (const std::runtime_error&) {
      report("its text is not valid UTF-8");
      return false;
    }
    return true;
  }

  void checkWords() {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < record_.words.size(); ++i) {
      const std::string& word = record_.words[i];
      if (words_[i].size() < 2) report("word \"" + word + "\" is shorter than two letters");
      if (!seen.insert(word).second) report("word \"" + word + "\" is listed twice");
      if (options_.dictionary && !options_.dictionary->count(word)) {
        report("word \"" + word + "\" is not in the dictionary");
      }
      if (options_.blocklist && options_.blocklist->blocks(words_[i])) report("word \"" + word + "\" is blocked");
      if (options_.leftOut) {
        if (auto it = options_.leftOut->find(word); it != options_.leftOut->end()) {
          report("word \"" + word + "\" is no word: " + it->second);
        }
      }
    }
  }

  void checkWheel() {
    if (wheel_.empty()) report("its wheel is empty");
    if (wheel_.size() > kMaxWheelLetters) {
      report("its wheel has " + std::to_string(wheel_.size()) + " letters, at most 7 fit");
    }
    std::u32string wheel = wheel_;
    std::sort(wheel.begin(), wheel.end());
    for (std::size_t i = 0; i < words_.size(); ++i) {
      std::u32string letters = words_[i];
      std::sort(letters.begin(), letters.end());
      if (!std::includes(wheel.begin(), wheel.end(), letters.begin(), letters.end())) {
        report("word \"" + record_.words[i] + "\" cannot be spelled from the wheel \"" + record_.wheelword + "\"");
      }
    }
  }

  bool checkGrid() {
    const int rows = record_.row, columns = record_.column;
    if (rows <= 0 || columns <= 0) {
      report("its grid size " + std::to_string(rows) + " x " + std::to_string(columns) + " is empty");
      return false;
    }
    if (rows > kMaxRows || columns > kMaxColumns) {
      report("its grid is " + std::to_string(rows) + " rows x " + std::to_string(columns) +
             " columns, at most 12 x 10 fit");
    }
    std::size_t expected = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    if (cells_.size() != expected) {
      report("its grid has " + std::to_string(cells_.size()) + " cells, row x column is " + std::to_string(expected));
      return false;
    }
    return true;
  }

  void checkPlacement() {
    const int rows = record_.row, columns = record_.column;
    play::LocateResult located;
    try {
      located = play::locateWords(cells_, rows, columns, record_.words);
    } catch (const std::exception& e) {
      report(std::string("its words cannot be located: ") + e.what());
      return;
    }
    for (const auto& word : located.unplaced) report("word \"" + word + "\" lies nowhere on the grid");
    if (located.duplicate) {
      report("word \"" + *located.duplicate + "\" is located twice, which stops the game locating the rest");
    }

    std::u32string grid;
    for (const auto& cell : cells_) grid.push_back(cell == "0" ? kNoCell : toU32(cell).front());
    std::map<std::u32string, int> runs;
    for (const auto& run : letterRuns(grid, rows, columns)) ++runs[run];
    std::set<std::u32string> boardWords(words_.begin(), words_.end());
    for (const auto& [run, count] : runs) {
      if (!boardWords.count(run)) {
        report("the grid spells \"" + toU8(run) + "\", which is no board word");
      } else if (count > 1) {
        report("word \"" + toU8(run) + "\" appears " + std::to_string(count) + " times on the grid");
      }
    }

    // Every letter cell must belong to a word, or the board can never be completed.
    std::vector<bool> covered(cells_.size(), false);
    for (const auto& [word, ids] : located.wordsIds) {
      for (int id : ids) covered[static_cast<std::size_t>(id)] = true;
    }
    int stray = 0;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      if (cells_[i] != "0" && !covered[i]) ++stray;
    }
    if (stray > 0 && located.unplaced.empty() && !located.duplicate) {
      report(std::to_string(stray) + " letter cell(s) belong to no word");
    }
    if (located.unplaced.empty() && !located.duplicate && !connected(located)) {
      report("its words do not form one connected board");
    }
  }

  bool connected(const play::LocateResult& located) const {
    // Words are linked when they share a cell.
    std::vector<const std::vector<int>*> lists;
    for (const auto& [word, ids] : located.wordsIds) lists.push_back(&ids);
    if (lists.size() <= 1) return true;
    std::vector<bool> reached(lists.size(), false);
    std::vector<std::size_t> todo{0};
    reached[0] = true;
    while (!todo.empty()) {
      std::size_t at = todo.back();
      todo.pop_back();
      for (std::size_t other = 0; other < lists.size(); ++other) {
        if (reached[other]) continue;
        bool shares = std::any_of(lists[at]->begin(), lists[at]->end(), [&](int id) {
          return std::find(lists[other]->begin(), lists[other]->end(), id) != lists[other]->end();
        });
        if (shares) {
          reached[other] = true;
          todo.push_back(other);
        }
      }
    }
    return std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
  }

  void checkTutorial() {
    // The tutorial walks exactly two words of three or more letters, traced on the wheel.
    if (words_.size() != 2) {
      report("a tutorial level needs exactly two words, it has " + std::to_string(words_.size()));
    }
    for (std::size_t i = 0; i < words_.size(); ++i) {
      if (words_[i].size() < 3) report("tutorial word \"" + record_.words[i] + "\" is shorter than three letters");
    }
  }

  void checkFixedWords() {
    if (!options_.fixedLevels || position_ < 1 || static_cast<std::size_t>(position_) > options_.fixedLevels->size()) return;
    const auto& named = (*options_.fixedLevels)[static_cast<std::size_t>(position_ - 1)];
    if (record_.words != named) {
      report("the tutorial names its words " + joined(named) + ", the level has " + joined(record_.words));
    }
  }

  static std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& w : words) text += (text.empty() ? "" : ", ") + w;
    return text;
  }

  const LevelRecord& record_;
  int position_;
  const CheckOptions& options_;
  std::vector<Defect>& out_;
  std::vector<std::string> cells_;
  std::u32string wheel_;
  std::vector<std::u32string> words_;
};

}  // namespace

namespace {

std::u32string wheelKey(const std::string& wheel) {
  std::u32string key;
  try {
    key = toU32(wheel);
  } catch (const std::runtime_error&) {
    return U"";
  }
  std::sort(key.begin(), key.end());
  return key;
}

VarietyMeasures measure(const std::vector<const LevelRecord*>& levels) {
  VarietyMeasures m;
  std::map<std::string, std::size_t> uses;
  std::set<std::u32string> wheels;
  for (const LevelRecord* level : levels) {
    std::set<std::string> words(level->words.begin(), level->words.end());
    for (const auto& w : words) ++uses[w];
    wheels.insert(wheelKey(level->wheelword));
  }
  for (const auto& [word, count] : uses) {
    if (count > m.topLevels) {
      m.topLevels = count;
      m.topWord = word;
    }
  }
  m.topShare = levels.empty() ? 0 : static_cast<double>(m.topLevels) / static_cast<double>(levels.size());
  m.distinctWords = uses.size();
  m.distinctWheels = wheels.size();
  return m;
}

std::string percent(double share) { return std::to_string(static_cast<int>(share * 1000 + 0.5) / 10) + "." + std::to_string(static_cast<int>(share * 1000 + 0.5) % 10) + " %"; }

}  // namespace

static void checkVariety(const std::vector<LevelRecord>& levels, const CheckOptions& options, CheckReport& report) {
  std::vector<const LevelRecord*> all, dailies;
  for (const auto& level : levels) all.push_back(&level);
  for (const auto& level : levels) {
    if (dailies.size() < static_cast<std::size_t>(content::kDailyPuzzleCount) && level.level > content::kDailyMinLevelExclusive &&
        level.words.size() >= content::kDailyMinWords) {
      dailies.push_back(&level);
    }
  }
  report.levels = measure(all);
  report.dailies = measure(dailies);
  std::map<std::u32string, int> wheels;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    int position = options.firstLevel + static_cast<int>(i);
    auto [it, fresh] = wheels.emplace(wheelKey(levels[i].wheelword), position);
    if (!fresh) report.defects.push_back({position, "its wheel has the letters of level " + std::to_string(it->second) + "'s"});
  }
  if (options.maxShare > 0) {
    for (const auto* m : {&report.levels, &report.dailies}) {
      if (m->topShare > options.maxShare) {
        report.defects.push_back({0, "\"" + m->topWord + "\" is on " + percent(m->topShare) + (m == &report.levels ? " of the levels" : " of the daily puzzles") +
                                         ", more than " + percent(options.maxShare)});
      }
    }
  }
  if (options.minWords > 0 && report.levels.distinctWords < options.minWords) {
    report.defects.push_back({0, "the list uses " + std::to_string(report.levels.distinctWords) + " distinct words, fewer than " +
                                     std::to_string(options.minWords)});
  }
  if (options.ranks) {
    for (std::size_t i = 0; i < levels.size() && options.firstLevel + static_cast<int>(i) <= kCommonLevels; ++i) {
      const int position = options.firstLevel + static_cast<int>(i);
      const std::vector<std::string>* named = nullptr;
      if (options.fixedLevels && position >= 1 && static_cast<std::size_t>(position) <= options.fixedLevels->size()) {
        named = &(*options.fixedLevels)[static_cast<std::size_t>(position - 1)];
      }
      for (const auto& w : levels[i].words) {
        auto it = options.ranks->find(w);
        if (it != options.ranks->end() && it->second < kCommonRank) continue;
        if (named && std::find(named->begin(), named->end(), w) != named->end()) {
          ++report.fixedUncommonWords;
          continue;
        }
        ++report.uncommonEarlyWords;
        report.defects.push_back({position, "word \"" + w + "\" is beyond the " + std::to_string(kCommonRank) +
                                                " most common words (" +
                                                (it == options.ranks->end() ? std::string("not in the pool")
                                                                            : "rank " + std::to_string(it->second + 1)) +
                                                "), and levels 1 to " + std::to_string(kCommonLevels) + " keep to them"});
      }
    }
  }
}

CheckReport checkLevels(const std::vector<LevelRecord>& levels, const CheckOptions& options) {
  CheckReport report;
  std::map<std::vector<std::string>, int> sets;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    int position = options.firstLevel + static_cast<int>(i);
    LevelChecker(levels[i], position, options, report.defects).run();
    std::vector<std::string> key = levels[i].words;
    std::sort(key.begin(), key.end());
    auto [it, fresh] = sets.emplace(key, position);
    if (!fresh) {
      report.defects.push_back({position, "its words are the same as those of level " + std::to_string(it->second)});
    }
  }
  checkVariety(levels, options, report);
  report.dailyPuzzles = countDailyPuzzles(levels);
  return report;
}

std::size_t countDailyPuzzles(const std::vector<LevelRecord>& levels) {
  content::LogoList list;
  for (const auto& r : levels) {
    list.push_back(std::make_shared<const content::Logo>(r.generated_set, content::SharedWords(r.words), r.row,
                                                         r.column, r.wheelword, r.level));
  }
  return content::GetLogo::LoadDailyPuzzleList(list).size();
}

}  // namespace quill::levels
