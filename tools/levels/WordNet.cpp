#include "tools/levels/WordNet.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace quill::levels {
namespace {

constexpr std::array<const char*, 4> kPosFiles{"noun", "verb", "adj", "adv"};
constexpr std::array<const char*, 4> kPosNames{"noun", "verb", "adjective", "adverb"};

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read WordNet file " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> fields(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> parts;
  for (std::string part; in >> part;) parts.push_back(part);
  return parts;
}

// Morphy's detachment rules, by part of speech.
const std::vector<std::pair<std::string, std::string>>& suffixRules(std::size_t pos) {
  static const std::array<std::vector<std::pair<std::string, std::string>>, 4> rules{{
      {{"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}},
      {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
      {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
      {},
  }};
  return rules[pos];
}

}  // namespace

struct WordNet::Data {
  std::array<std::unordered_map<std::string, std::vector<std::size_t>>, 4> index;  // lemma -> synset offsets
  std::array<std::unordered_map<std::string, std::string>, 4> joined;  // "babysit" -> "baby-sit"
  std::array<std::unordered_map<std::string, std::vector<std::string>>, 4> exceptions;
  std::array<std::string, 4> dataText;
  std::array<std::unordered_map<std::string, long>, 4> tagCounts;  // lemma -> tagged uses

  // Lemmas of `pos` the word can be a form of, the word itself first.
  std::vector<std::string> bases(const std::string& word, std::size_t pos) const {
    std::vector<std::string> out;
    auto add = [&](const std::string& base) {
      std::string lemma = base;
      if (!index[pos].count(lemma)) {
        auto it = joined[pos].find(base);
        if (it == joined[pos].end()) return;
        lemma = it->second;
      }
      if (std::find(out.begin(), out.end(), lemma) == out.end()) out.push_back(lemma);
    };
    add(word);
    if (auto it = exceptions[pos].find(word); it != exceptions[pos].end()) {
      for (const auto& base : it->second) add(base);
    }
    for (const auto& [suffix, ending] : suffixRules(pos)) {
      if (word.size() > suffix.size() && word.ends_with(suffix)) {
        add(word.substr(0, word.size() - suffix.size()) + ending);
      }
    }
    return out;
  }

  // The synset line's words and gloss.
  struct Synset {
    std::vector<std::string> words;
    std::string gloss;
  };
  Synset synset(std::size_t pos, std::size_t offset) const {
    const std::string& text = dataText[pos];
    if (offset >= text.size()) throw std::runtime_error("WordNet offset beyond its data file");
    std::size_t end = text.find('\n', offset);
    std::string line = text.substr(offset, end == std::string::npos ? std::string::npos : end - offset);
    Synset s;
    std::size_t bar = line.find(" | ");
    if (bar != std::string::npos) s.gloss = line.substr(bar + 3);
    auto parts = fields(line.substr(0, bar));
    if (parts.size() < 4) return s;
    std::size_t count = std::stoul(parts[3], nullptr, 16);
    for (std::size_t i = 0; i < count && 4 + 2 * i < parts.size(); ++i) {
      std::string w = parts[4 + 2 * i];
      if (auto paren = w.find('('); paren != std::string::npos) w.resize(paren);  // "left(a)"
      s.words.push_back(w);
    }
    return s;
  }

  // The first sense of `lemma` in which WordNet writes it in lower case.
  std::optional<std::string> lowerCaseGloss(std::size_t pos, const std::string& lemma) const {
    auto it = index[pos].find(lemma);
    if (it == index[pos].end()) return std::nullopt;
    for (std::size_t offset : it->second) {
      Synset s = synset(pos, offset);
      if (std::find(s.words.begin(), s.words.end(), lemma) != s.words.end()) return s.gloss;
    }
    return std::nullopt;
  }
};

WordNet::WordNet(std::unique_ptr<Data> data) : data_(std::move(data)) {}
WordNet::WordNet(WordNet&&) noexcept = default;
WordNet& WordNet::operator=(WordNet&&) noexcept = default;
WordNet::~WordNet() = default;

WordNet WordNet::load(const std::string& directory) {
  auto data = std::make_unique<Data>();
  for (std::size_t pos = 0; pos < kPosFiles.size(); ++pos) {
    std::string name = kPosFiles[pos];
    std::istringstream index(readAll(directory + "/index." + name));
    for (std::string line; std::getline(index, line);) {
      if (line.empty() || line[0] == ' ') continue;  // the licence header
      auto parts = fields(line);
      if (parts.size() < 4) throw std::runtime_error("malformed line in index." + name + ": " + line);
      std::size_t pointers = std::stoul(parts[3]);
      std::size_t first = 4 + pointers + 2;  // after the pointer symbols, sense_cnt, tagsense_cnt
      std::vector<std::size_t> offsets;
      for (std::size_t i = first; i < parts.size(); ++i) offsets.push_back(std::stoul(parts[i]));
      const std::string& lemma = parts[0];
      if (lemma.find('-') != std::string::npos && lemma.find('_') == std::string::npos) {
        std::string joined = lemma;
        std::erase(joined, '-');
        data->joined[pos].emplace(joined, lemma);
      }
      data->index[pos].emplace(lemma, std::move(offsets));
    }
    data->dataText[pos] = readAll(directory + "/data." + name);
    std::istringstream exceptions(readAll(directory + "/" + name + ".exc"));
    for (std::string line; std::getline(exceptions, line);) {
      auto parts = fields(line);
      if (parts.size() < 2) continue;
      data->exceptions[pos][parts[0]].assign(parts.begin() + 1, parts.end());
    }
  }
  // cntlist.rev: "lemma%ss_type:..." sense_number tag_count; ss_type 5 is an adjective satellite.
  std::istringstream counts(readAll(directory + "/cntlist.rev"));
  for (std::string line; std::getline(counts, line);) {
    auto parts = fields(line);
    if (parts.size() < 3) continue;
    std::size_t percent = parts[0].find('%');
    if (percent == std::string::npos || percent + 1 >= parts[0].size()) continue;
    int type = parts[0][percent + 1] - '0';
    std::size_t pos = type == 1 ? 0 : type == 2 ? 1 : (type == 3 || type == 5) ? 2 : type == 4 ? 3 : 4;
    if (pos > 3) continue;
    data->tagCounts[pos][parts[0].substr(0, percent)] += std::stol(parts[2]);
  }
  return WordNet(std::move(data));
}

std::optional<WordMeaning> WordNet::meaning(const std::string& word) const {
  struct Candidate {
    std::size_t pos;
    std::string lemma;
    std::string gloss;
    double score;
  };
  std::optional<Candidate> best;
  for (std::size_t pos = 0; pos < kPosFiles.size(); ++pos) {
    for (const auto& lemma : data_->bases(word, pos)) {
      auto gloss = data_->lowerCaseGloss(pos, lemma);
      if (!gloss) continue;
      auto count = data_->tagCounts[pos].find(lemma);
      // The word as it stands beats a base form it may be an inflection of (left: the
      // adjective before the past of leave), unless the base is far more used.
      double score = (count == data_->tagCounts[pos].end() ? 0.0 : static_cast<double>(count->second)) + 1.0;
      if (lemma == word) score *= 4;
      if (!best || score > best->score) best = Candidate{pos, lemma, *gloss, score};
    }
  }
  if (!best) return std::nullopt;
  return WordMeaning{kPosNames[best->pos], best->lemma, best->gloss};
}

bool WordNet::onlyCapitalised(const std::string& word) const {
  bool known = false;
  for (std::size_t pos = 0; pos < kPosFiles.size(); ++pos) {
    for (const auto& lemma : data_->bases(word, pos)) {
      known = true;
      if (data_->lowerCaseGloss(pos, lemma)) return false;
    }
  }
  return known;
}

std::string shortGloss(const std::string& gloss, std::size_t maxBytes) {
  std::string text = gloss;
  // Examples follow the definition in quotes: `def; "example"`.
  if (auto quote = text.find("; \""); quote != std::string::npos) text.resize(quote);
  if (!text.empty() && text.front() == '"') text.clear();
  while (!text.empty() && (text.back() == ' ' || text.back() == ';' || text.back() == '\n')) text.pop_back();
  if (text.size() <= maxBytes) return text;
  std::size_t cut = text.rfind("; ", maxBytes);
  if (cut != std::string::npos && cut > maxBytes / 3) return text.substr(0, cut);
  cut = text.rfind(' ', maxBytes - 3);
  if (cut == std::string::npos) cut = maxBytes - 3;
  return text.substr(0, cut) + "\xE2\x80\xA6";
}

}  // namespace quill::levels
