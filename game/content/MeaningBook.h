#pragma once
// The short meanings of a language's dictionary words ("meanings/xx", a data asset): the
// word list sorted and cut into blocks, each compressed on its own, so a look-up inflates
// one block of a few kilobytes instead of the whole book.
//
//   file  := "QMB1" u32 entries u32 blocks  block-header*  compressed-block*
//   block-header := u16 first-word-bytes  first-word  u32 offset  u32 size  u32 raw-size
//   raw block := lines "WORD\tpart of speech\tlemma\tgloss\n", by WORD's bytes; lemma is
//                empty when the meaning is the word's own (little-endian integers, zlib).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Assets.h"

namespace quill::content {

struct Meaning {
  std::string word;          // as the board spells it (upper case)
  std::string partOfSpeech;  // "noun", "verb", ...
  std::string lemma;         // the word the meaning is of, when it is another ("CAT" for "CATS")
  std::string gloss;
  bool operator==(const Meaning&) const = default;
};

class MeaningBook {
 public:
  // Throws ContentError when the bytes are no meaning book (a wrong magic, a block outside
  // the file, a block too large); blocks are checked again when they are inflated.
  explicit MeaningBook(std::string bytes);

  // The book of `language` ("meanings/xx"); none for a language without one. Throws as the
  // constructor does, naming the asset.
  static std::optional<MeaningBook> Load(const AssetStore& assets, std::string_view language);

  // The meaning of a word, or none. A block that does not inflate is logged and has none.
  std::optional<Meaning> find(std::string_view word) const;
  std::size_t size() const { return entries_; }

 private:
  struct Block {
    std::string firstWord;
    std::uint32_t offset = 0, size = 0, rawSize = 0;
  };
  const std::string* inflate(std::size_t block) const;

  std::string bytes_;
  std::vector<Block> blocks_;
  std::uint32_t entries_ = 0;
  mutable std::size_t cachedBlock_ = static_cast<std::size_t>(-1);
  mutable std::string cached_;
};

// The file for `entries` (any order; one entry a word), `blockBytes` of text a block.
std::string encodeMeaningBook(std::vector<Meaning> entries, std::size_t blockBytes = 8192);

}  // namespace quill::content
