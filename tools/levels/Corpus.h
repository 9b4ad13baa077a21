#pragma once
// What a text corpus says about the words of a spelling dictionary: how often each stem's
// forms occur (its frequency) and how they are written (Turkish puts an apostrophe between a
// name or an abbreviation and its suffixes: NATO'nun, Ahmet'in; never after a common noun).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/levels/Hunspell.h"

namespace quill::levels {

// Occurrences of each whitespace-separated token, as written. Throws std::runtime_error
// naming the file when it cannot be read.
using TokenCounts = std::unordered_map<std::string, std::uint64_t>;
TokenCounts readTokenCounts(const std::string& path);

struct StemEvidence {
  std::uint64_t bare = 0;        // the stem itself
  std::uint64_t inflected = 0;   // its other forms (one affix), written without an apostrophe
  std::uint64_t apostrophe = 0;  // the stem, an apostrophe and a suffix
  std::uint64_t total() const { return bare + inflected; }
};

// For every lower-case stem (homographs merged: the richer one counts).
std::unordered_map<std::u32string, StemEvidence> collectStemEvidence(const std::vector<HunspellStem>& stems,
                                                                     const HunspellAffixes& affixes,
                                                                     const TokenCounts& corpus);

}  // namespace quill::levels
