#pragma once
// Reader for a Hunspell dictionary (.aff + .dic) that expands every stem by its affix
// rules. Debian's unmunch crashes on numeric flags (FLAG num, as tr_TR uses), hence our
// own reader. Only one level of affixes is applied (continuation classes are ignored):
// Turkish is agglutinative, and chaining suffixes would multiply the forms into the
// millions while adding only long words no 7-letter wheel can spell.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quill::levels {

struct AffixRule {
  std::u32string strip;
  std::u32string add;
  // One entry per condition position: the allowed letters, or (negated) the refused ones.
  struct Position {
    bool any = false;
    bool negated = false;
    std::u32string letters;
  };
  std::vector<Position> condition;
};

struct AffixClass {
  bool prefix = false;
  bool crossProduct = false;
  std::vector<AffixRule> rules;
};

struct HunspellAffixes {
  std::unordered_map<std::uint32_t, AffixClass> classes;
  std::vector<std::uint32_t> rootOnlyFlags;  // NEEDAFFIX, ONLYINCOMPOUND, FORBIDDENWORD
  enum class FlagType { Char, Long, Num, Utf8 } flagType = FlagType::Char;
};

struct HunspellStem {
  std::u32string word;
  std::vector<std::uint32_t> flags;
};

// Both throw std::runtime_error naming the file when it cannot be read or is malformed.
HunspellAffixes readAffixes(const std::string& affPath);
std::vector<HunspellStem> readStems(const std::string& dicPath, const HunspellAffixes& affixes);

// Calls `onForm` for the stem itself (unless a flag says it is no word alone) and for
// every form one prefix, one suffix, or a cross-product pair of them makes.
void expandStem(const HunspellStem& stem, const HunspellAffixes& affixes,
                const std::function<void(const std::u32string&)>& onForm);

}  // namespace quill::levels
