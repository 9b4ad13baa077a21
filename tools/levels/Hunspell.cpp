#include "tools/levels/Hunspell.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "tools/levels/Utf8.h"

namespace quill::levels {
namespace {

std::vector<std::string> splitWhitespace(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> parts;
  for (std::string part; in >> part;) parts.push_back(part);
  return parts;
}

std::vector<std::uint32_t> parseFlags(const std::string& text, HunspellAffixes::FlagType type) {
  std::vector<std::uint32_t> flags;
  switch (type) {
    case HunspellAffixes::FlagType::Num: {
      std::istringstream in(text);
      for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) flags.push_back(static_cast<std::uint32_t>(std::stoul(item)));
      }
      break;
    }
    case HunspellAffixes::FlagType::Long:
      for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        flags.push_back(static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << 8 |
                        static_cast<unsigned char>(text[i + 1]));
      }
      break;
    case HunspellAffixes::FlagType::Utf8:
      for (char32_t c : toU32(text)) flags.push_back(c);
      break;
    case HunspellAffixes::FlagType::Char:
      for (char c : text) flags.push_back(static_cast<unsigned char>(c));
      break;
  }
  return flags;
}

std::vector<AffixRule::Position> parseCondition(const std::u32string& text) {
  std::vector<AffixRule::Position> positions;
  for (std::size_t i = 0; i < text.size(); ++i) {
    AffixRule::Position position;
    if (text[i] == U'.') {
      position.any = true;
    } else if (text[i] == U'[') {
      std::size_t close = text.find(U']', i);
      if (close == std::u32string::npos) throw std::runtime_error("unclosed [ in affix condition");
      std::size_t first = i + 1;
      if (first < close && text[first] == U'^') {
        position.negated = true;
        ++first;
      }
      position.letters = text.substr(first, close - first);
      i = close;
    } else {
      position.letters = std::u32string(1, text[i]);
    }
    positions.push_back(std::move(position));
  }
  return positions;
}

bool positionMatches(const AffixRule::Position& position, char32_t letter) {
  if (position.any) return true;
  bool listed = position.letters.find(letter) != std::u32string::npos;
  return listed != position.negated;
}

bool conditionHolds(const AffixRule& rule, const std::u32string& word, bool prefix) {
  const auto& cond = rule.condition;
  if (cond.size() > word.size()) return false;
  std::size_t offset = prefix ? 0 : word.size() - cond.size();
  for (std::size_t i = 0; i < cond.size(); ++i) {
    if (!positionMatches(cond[i], word[offset + i])) return false;
  }
  return true;
}

std::optional<std::u32string> applyRule(const AffixRule& rule, const std::u32string& word,
                                        bool prefix) {
  if (!conditionHolds(rule, word, prefix)) return std::nullopt;
  if (rule.strip.size() > word.size()) return std::nullopt;
  if (prefix) {
    if (word.compare(0, rule.strip.size(), rule.strip) != 0) return std::nullopt;
    return rule.add + word.substr(rule.strip.size());
  }
  if (word.compare(word.size() - rule.strip.size(), rule.strip.size(), rule.strip) != 0) {
    return std::nullopt;
  }
  return word.substr(0, word.size() - rule.strip.size()) + rule.add;
}

}  // namespace

HunspellAffixes readAffixes(const std::string& affPath) {
  std::ifstream in(affPath);
  if (!in) throw std::runtime_error("cannot read affix file " + affPath);
  HunspellAffixes affixes;
  std::vector<std::string> rootOnlyNames;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    auto parts = splitWhitespace(line);
    if (parts.empty() || parts[0][0] == '#') continue;
    const std::string& key = parts[0];
    if (key == "SET" && parts.size() > 1 && parts[1] != "UTF-8") {
      throw std::runtime_error(affPath + ": only UTF-8 dictionaries are supported");
    }
    if (key == "FLAG" && parts.size() > 1) {
      if (parts[1] == "num") affixes.flagType = HunspellAffixes::FlagType::Num;
      if (parts[1] == "long") affixes.flagType = HunspellAffixes::FlagType::Long;
      if (parts[1] == "UTF-8") affixes.flagType = HunspellAffixes::FlagType::Utf8;
      continue;
    }
    if ((key == "NEEDAFFIX" || key == "ONLYINCOMPOUND" || key == "FORBIDDENWORD") &&
        parts.size() > 1) {
      rootOnlyNames.push_back(parts[1]);
      continue;
    }
    if (key != "SFX" && key != "PFX") continue;
    if (parts.size() < 4) {
      throw std::runtime_error(affPath + ":" + std::to_string(lineNumber) + ": short affix line");
    }
    auto flags = parseFlags(parts[1], affixes.flagType);
    if (flags.size() != 1) {
      throw std::runtime_error(affPath + ":" + std::to_string(lineNumber) + ": bad affix flag");
    }
    AffixClass& cls = affixes.classes[flags[0]];
    bool header = parts.size() == 4 && (parts[2] == "Y" || parts[2] == "N");
    if (header) {
      cls.prefix = key == "PFX";
      cls.crossProduct = parts[2] == "Y";
      continue;
    }
    if (parts.size() < 5) {
      throw std::runtime_error(affPath + ":" + std::to_string(lineNumber) + ": short affix rule");
    }
    AffixRule rule;
    try {
      if (parts[2] != "0") rule.strip = toU32(parts[2]);
      std::string add = parts[3].substr(0, parts[3].find('/'));
      if (add != "0") rule.add = toU32(add);
      rule.condition = parseCondition(toU32(parts[4]));
    } catch (const std::runtime_error& e) {
      throw std::runtime_error(affPath + ":" + std::to_string(lineNumber) + ": " + e.what());
    }
    cls.rules.push_back(std::move(rule));
  }
  for (const auto& name : rootOnlyNames) {
    for (auto flag : parseFlags(name, affixes.flagType)) affixes.rootOnlyFlags.push_back(flag);
  }
  return affixes;
}

std::vector<HunspellStem> readStems(const std::string& dicPath, const HunspellAffixes& affixes) {
  std::ifstream in(dicPath);
  if (!in) throw std::runtime_error("cannot read dictionary file " + dicPath);
  std::vector<HunspellStem> stems;
  std::string line;
  std::getline(in, line);  // the approximate entry count
  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty()) continue;
    std::string entry = line.substr(0, line.find_first_of(" \t"));
    if (entry.empty()) continue;
    std::size_t slash = entry.find('/');
    HunspellStem stem;
    try {
      stem.word = toU32(entry.substr(0, slash));
      if (slash != std::string::npos) {
        stem.flags = parseFlags(entry.substr(slash + 1), affixes.flagType);
      }
    } catch (const std::exception& e) {
      throw std::runtime_error(dicPath + ":" + std::to_string(lineNumber) + ": " + e.what());
    }
    stems.push_back(std::move(stem));
  }
  return stems;
}

void expandStem(const HunspellStem& stem, const HunspellAffixes& affixes,
                const std::function<void(const std::u32string&)>& onForm) {
  bool rootIsWord = std::none_of(stem.flags.begin(), stem.flags.end(), [&](std::uint32_t f) {
    return std::find(affixes.rootOnlyFlags.begin(), affixes.rootOnlyFlags.end(), f) !=
           affixes.rootOnlyFlags.end();
  });
  if (rootIsWord) onForm(stem.word);
  std::vector<const AffixClass*> prefixes;
  std::vector<const AffixClass*> suffixes;
  for (auto flag : stem.flags) {
    auto it = affixes.classes.find(flag);
    if (it == affixes.classes.end()) continue;
    (it->second.prefix ? prefixes : suffixes).push_back(&it->second);
  }
  std::vector<std::u32string> crossableSuffixed;
  for (const AffixClass* cls : suffixes) {
    for (const auto& rule : cls->rules) {
      if (auto form = applyRule(rule, stem.word, false)) {
        onForm(*form);
        if (cls->crossProduct) crossableSuffixed.push_back(*form);
      }
    }
  }
  for (const AffixClass* cls : prefixes) {
    for (const auto& rule : cls->rules) {
      if (auto form = applyRule(rule, stem.word, true)) onForm(*form);
      if (!cls->crossProduct) continue;
      for (const auto& suffixed : crossableSuffixed) {
        if (auto form = applyRule(rule, suffixed, true)) onForm(*form);
      }
    }
  }
}

}  // namespace quill::levels
