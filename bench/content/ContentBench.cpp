// Start-up content loading and dictionary look-ups on the Turkish content. Uses the
// shipped assets when they are present (QUILL_ASSETS_DIR overrides where), otherwise a
// synthetic stand-in of the size the goals are set for (2,000 levels, 360,000
// Turkish-looking words of 2-12 letters) written to a temp dir.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include <simdjson.h>

#include "engine/Assets.h"
#include "game/content/MeaningBook.h"
#include "game/content/StartupContent.h"
#include "game/content/WordList.h"

namespace {

using namespace quill;
using namespace quill::content;

constexpr const char* kTurkishLetters[] = {"A", "B", "C", "Ç", "D", "E", "F", "G", "Ğ", "H", "I", "İ", "J", "K", "L",
                                           "M", "N", "O", "Ö", "P", "R", "S", "Ş", "T", "U", "Ü", "V", "Y", "Z"};

std::string randomWord(std::mt19937& rng, int minLetters, int maxLetters) {
  std::uniform_int_distribution<int> length(minLetters, maxLetters);
  std::uniform_int_distribution<std::size_t> letter(0, std::size(kTurkishLetters) - 1);
  std::string word;
  for (int n = length(rng); n > 0; --n) word += kTurkishLetters[letter(rng)];
  return word;
}

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

class SyntheticTurkish {
 public:
  SyntheticTurkish() {
    root_ = std::filesystem::temp_directory_path() / ("quill-bench-content-" + std::to_string(::getpid()));
    std::mt19937 rng(20200101);

    std::unordered_set<std::string> unique;
    std::string dictionary = "{\"wordsarray\":[";
    while (unique.size() < 360'000) {
      std::string word = randomWord(rng, 2, 12);
      if (!unique.insert(word).second) continue;
      if (unique.size() > 1) dictionary += ',';
      dictionary += '"' + word + '"';
    }
    dictionary += "]}";
    writeFile(root_ / "wordlists/tr.json", dictionary);

    std::string levels = "{\"logosarray\":[";
    for (int level = 1; level <= 2000; ++level) {
      const int rows = 5 + level % 5, columns = 5 + level % 4;
      std::string grid;
      for (int i = 0; i < rows * columns; ++i) grid += i % 3 == 2 ? "0" : kTurkishLetters[(level + i) % 29];
      std::string words;
      for (int w = 0, count = 4 + level % 14; w < count; ++w)
        words += std::string(w ? "," : "") + '"' + randomWord(rng, 3, 7) + '"';
      if (level > 1) levels += ',';
      levels += "{\"generated_set\":\"" + grid + "\",\"words\":[" + words + "],\"row\":" + std::to_string(rows) +
                ",\"column\":" + std::to_string(columns) + ",\"wheelword\":\"" + randomWord(rng, 4, 7) +
                "\",\"level\":" + std::to_string(level) + "}";
    }
    levels += "]}";
    writeFile(root_ / "database/LogoListTR.json", levels);
  }
  ~SyntheticTurkish() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

struct Source {
  AssetStore store;
  const char* label;
};

const Source& turkish() {
  static const Source source = [] {
    AssetStore shipped;  // QUILL_ASSETS_DIR from the environment, else the source tree's assets/
    if (shipped.exists("database/LogoListTR", AssetKind::Text) && shipped.exists("wordlists/tr", AssetKind::Text))
      return Source{shipped, "shipped"};
    static const SyntheticTurkish synthetic;
    return Source{AssetStore(synthetic.root()), "synthetic"};
  }();
  return source;
}

std::vector<std::string> dictionaryWords(const AssetStore& store) {
  simdjson::padded_string text = simdjson::padded_string::load(store.require("wordlists/tr", AssetKind::Text).string());
  simdjson::dom::parser parser;
  std::vector<std::string> words;
  for (auto word : parser.parse(text)["wordsarray"].get_array()) words.emplace_back(word.get_string().value());
  return words;
}

// The machine is shared: besides mean and median, report the least disturbed run.
double fastest(const std::vector<double>& runs) { return *std::min_element(runs.begin(), runs.end()); }

void BM_LoadTurkishContent(benchmark::State& state) {
  const Source& source = turkish();
  std::size_t dictBytes = 0, words = 0, levels = 0, daily = 0;
  for (auto _ : state) {
    StartupContent content = loadStartupContent(source.store, 0, "tr");
    dictBytes = content.WordListForSelectedLanguage->memoryBytes();
    words = content.WordListForSelectedLanguage->size();
    levels = content.LogoListForSelectedLanguage.size();
    daily = content.DailyPuzzleListForSelectedLanguage.size();
    benchmark::DoNotOptimize(content);
  }
  state.SetLabel(source.label);
  state.counters["dict_bytes"] = static_cast<double>(dictBytes);
  state.counters["words"] = static_cast<double>(words);
  state.counters["levels"] = static_cast<double>(levels);
  state.counters["daily"] = static_cast<double>(daily);
}
BENCHMARK(BM_LoadTurkishContent)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", fastest);

// Arg 0: every probe is a word; arg 1: no probe is (same lengths and letters).
void BM_DictionaryLookup(benchmark::State& state) {
  const Source& source = turkish();
  static const Dictionary dictionary = WordList::Parse(source.store, "wordlists/tr");
  static const std::vector<std::string> words = dictionaryWords(source.store);

  std::mt19937 rng(7);
  std::vector<std::string> probes;
  while (probes.size() < 1 << 16) {
    std::string probe = words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(rng)];
    if (state.range(0) == 1) {
      probe.back() = probe.back() == 'Z' ? 'Y' : 'Z';  // same length, one letter changed
      if (dictionary.contains(probe)) continue;
    }
    probes.push_back(std::move(probe));
  }
  std::vector<std::string_view> views(probes.begin(), probes.end());

  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    found += dictionary.contains(views[i]);
    i = (i + 1) & (views.size() - 1);
  }
  benchmark::DoNotOptimize(found);
  state.SetLabel(std::string(source.label) + (state.range(0) == 0 ? " hits" : " misses"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DictionaryLookup)->Arg(0)->Arg(1)->Repetitions(5)->ComputeStatistics("min", fastest);

// A tap on a found word: the English meaning book's look-up. Arg 0: the same word again
// (its block is cached); arg 1: random words (a block inflated nearly every time).
void BM_MeaningLookup(benchmark::State& state) {
  AssetStore store(AssetStore::defaultRoot());
  auto book = MeaningBook::Load(store, "en");
  if (!book) {
    state.SkipWithError("no English meaning book in the assets");
    return;
  }
  simdjson::padded_string text = simdjson::padded_string::load(store.require("wordlists/en", AssetKind::Text).string());
  simdjson::dom::parser parser;
  std::vector<std::string> words;
  for (auto word : parser.parse(text)["wordsarray"].get_array()) words.emplace_back(word.get_string().value());
  std::mt19937 rng(11);
  std::shuffle(words.begin(), words.end(), rng);
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    found += book->find(words[state.range(0) == 0 ? 0 : i]).has_value();
    i = (i + 1) % words.size();
  }
  benchmark::DoNotOptimize(found);
  state.SetLabel(state.range(0) == 0 ? "same word" : "random words");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MeaningLookup)->Arg(0)->Arg(1)->Repetitions(5)->ComputeStatistics("min", fastest);

}  // namespace
